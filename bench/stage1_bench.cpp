// Stage 1 as the game plays it, headless with the stand-in assets: the boss
// fight at its busiest, and the whole stage replayed from its input. Both
// start from a game played once at start-up from the title by the runner's
// autopilot with the ship out of reach of hits (its input replays the same
// game only so), which yields the input, a snapshot of the end of start-up
// and one of the fight.
#include "bench_game.h"

#include "common/enemy_sets.h"
#include "common/records.h"
#include "headless/scenario.h"
#include "headless/snapshot.h"
#include "headless/test_options.h"
#include "platform/headless.h"
#include "play/bosses/stage1_boss.h"
#include "shell/frame_loop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Enough for the stage's end and the ship select of stage 2.
constexpr int PlayedFrames = 10100;
// The frames of the fight measured from its snapshot: one second of play.
constexpr int FightWindow = 60;

struct Stage1Game {
    std::string error;            // empty when the game was played
    std::vector<int32_t> words;   // the pad word of every frame
    std::vector<uint8_t> startUp; // after start-up (frame 0)
    std::vector<uint8_t> fight;   // before the busiest window of the fight
    int fightFrame = 0;           // the snapshot's frame
    int shipSelect = 0;           // the first frame of the ship select of stage 2
};

// Slots in use that the frame moves and draws.
int Busy()
{
    int n = 0;
    for (const Enemy& enemy : enemies)
        n += enemy.state != EnemyFree;
    for (const EnemyBullet& bullet : enemyBullets)
        n += bullet.active != 0;
    for (const Effect& effect : effects)
        n += effect.active != 0;
    for (const PlayerShot& shot : playerShots)
        n += shot.active != 0;
    return n;
}

// A working folder of links into the asset pack: the game writes its save
// files at exit, and the pack stays as generated.
fs::path GameFolder()
{
    const fs::path dir = fs::temp_directory_path() / "shmup-bench-stage1";
    fs::remove_all(dir);
    for (const char* folder : {"bmp", "snd", "mp3", "mid"}) {
        const fs::path from = fs::path(SHMUP_ASSET_DIR) / folder;
        if (!fs::exists(from))
            continue;
        fs::create_directories(dir / folder);
        for (const auto& entry : fs::directory_iterator(from))
            fs::create_symlink(entry.path(), dir / folder / entry.path().filename());
    }
    return dir;
}

Stage1Game PlayStage1()
{
    Stage1Game game;
    if (!fs::exists(SHMUP_ASSET_DIR)) {
        game.error = "the stand-in asset pack is not built";
        return game;
    }
    const fs::path dir = GameFolder();

    // The title left in frame 10, the upper ship confirmed in frame 45.
    Scenario played;
    played.dir = dir.string();
    played.frames = PlayedFrames;
    played.padWords = PadRuns({{0, 9}, {PadButton2, 1}, {0, 34}, {PadButton2, 1}});
    played.invincible = true;
    played.autopilot = true;
    played.playedWords = &game.words;
    std::vector<int> busy(PlayedFrames + 1, -1); // -1: not a frame of the fight
    played.atFrame[0] = [&](const ScenarioFrame&) { game.startUp = SaveGameSnapshot(); };
    played.everyFrame = [&](const ScenarioFrame& f) {
        const Enemy& core = enemies[Stage1CoreSlot];
        if (core.type == Stage1BossCore && core.state == EnemyAlive)
            busy[f.frame] = Busy();
        if (game.shipSelect == 0 && gameState.scene == SceneShipSelect && gameState.stage == 2)
            game.shipSelect = f.frame;
    };
    if (RunScenario(played) != 0 || game.shipSelect == 0) {
        game.error = "the autopilot did not reach the ship select of stage 2";
        return game;
    }

    // The window of the fight with the most slots in use, frame for frame.
    int best = -1;
    for (int first = 1; first + FightWindow <= PlayedFrames; first++) {
        int sum = 0;
        for (int f = first; f < first + FightWindow && sum >= 0; f++)
            sum = busy[f] < 0 ? -1 : sum + busy[f];
        if (sum > best) {
            best = sum;
            game.fightFrame = first - 1;
        }
    }
    Scenario again = played;
    again.frames = game.fightFrame;
    again.autopilot = false;
    again.padWords = game.words;
    again.playedWords = nullptr;
    again.everyFrame = nullptr;
    again.atFrame.clear();
    again.atFrame[game.fightFrame] = [&](const ScenarioFrame&) { game.fight = SaveGameSnapshot(); };
    RunScenario(again);
    if (game.fight.empty())
        game.error = "no snapshot of the fight";
    std::error_code ec;
    fs::remove_all(dir, ec);
    return game;
}

const Stage1Game& Stage1()
{
    static const Stage1Game game = PlayStage1();
    return game;
}

// Starts the game, puts the snapshot in place with the run's input; false
// (the benchmark skipped) when it cannot.
bool LoadStage1(benchmark::State& state, const fs::path& start, const std::vector<uint8_t>& blob)
{
    const Stage1Game& game = Stage1();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return false;
    }
    if (!StartGame(state, start))
        return false;
    std::string error;
    if (!LoadGameSnapshot(blob, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    HeadlessSetPadWords(game.words);
    return true;
}

// Goes on from the snapshot for this many frames, as the runner plays them
// with --invincible (which acts before each frame); the load is not timed.
void RunFrom(benchmark::State& state, const std::vector<uint8_t>& blob, int frames)
{
    state.PauseTiming();
    std::string error;
    LoadGameSnapshot(blob, error);
    state.ResumeTiming();
    for (int f = 0; f < frames; f++) {
        KeepShipOutOfReach();
        RunFrame();
        HeadlessTakeAudioLog();
    }
}

} // namespace

// The stage-1 boss fight at its busiest: the second of the fight with the
// most enemies, bullets, effects and shots in play, from its snapshot, again
// and again.
static void BM_Stage1BossFight(benchmark::State& state)
{
    const fs::path start = fs::current_path();
    const Stage1Game& game = Stage1();
    if (!LoadStage1(state, start, game.fight))
        return;
    int64_t frames = 0;
    for (auto _ : state) {
        RunFrom(state, game.fight, FightWindow);
        frames += FightWindow;
    }
    state.counters["from_frame"] = game.fightFrame;
    HeadlessSetPadWords({});
    EndGame(state, start, frames);
}
BENCHMARK(BM_Stage1BossFight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole of stage 1 from the end of start-up, replayed from its input, to
// the ship select of stage 2: the title, the ship select, the stage and its
// boss.
static void BM_Stage1Replay(benchmark::State& state)
{
    const fs::path start = fs::current_path();
    const Stage1Game& game = Stage1();
    if (!LoadStage1(state, start, game.startUp))
        return;
    int64_t frames = 0;
    for (auto _ : state) {
        RunFrom(state, game.startUp, game.shipSelect);
        frames += game.shipSelect;
        if (gameState.scene != SceneShipSelect || gameState.stage != 2) {
            state.SkipWithError("the replay went another way");
            break;
        }
    }
    HeadlessSetPadWords({});
    EndGame(state, start, frames);
}
BENCHMARK(BM_Stage1Replay)->Unit(benchmark::kMillisecond)->MinTime(5.0);

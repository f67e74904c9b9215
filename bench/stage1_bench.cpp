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
#include "play/bosses/stage1_boss.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Enough for the stage's end and the ship select of stage 2.
constexpr int PlayedFrames = 10100;
// The frames of the fight measured from its snapshot: one second of play.
constexpr int FightWindow = 60;

struct Stage1Game : PlayedGame {
    int shipSelect = 0; // the first frame of the ship select of stage 2
};

Stage1Game PlayStage1()
{
    Stage1Game game;
    game.window = FightWindow;
    game.outOfReach = true;
    if (!fs::exists(SHMUP_ASSET_DIR)) {
        game.error = "the stand-in asset pack is not built";
        return game;
    }
    const fs::path dir = LinkedGameFolder("shmup-bench-stage1");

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
            busy[f.frame] = BusySlots();
        if (game.shipSelect == 0 && gameState.scene == SceneShipSelect && gameState.stage == 2)
            game.shipSelect = f.frame;
    };
    if (RunScenario(played) != 0 || game.shipSelect == 0) {
        game.error = "the autopilot did not reach the ship select of stage 2";
        return game;
    }

    // The window of the fight with the most slots in use, frame for frame.
    game.fightFrame = BusiestWindow(busy, FightWindow);
    SnapshotFight(played, game);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return game;
}

const Stage1Game& Stage1()
{
    static const Stage1Game game = PlayStage1();
    return game;
}

} // namespace

// The stage-1 boss fight at its busiest: the second of the fight with the
// most enemies, bullets, effects and shots in play, from its snapshot, again
// and again.
static void BM_Stage1BossFight(benchmark::State& state)
{
    BenchFight(state, Stage1());
}
BENCHMARK(BM_Stage1BossFight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole of stage 1 from the end of start-up, replayed from its input, to
// the ship select of stage 2: the title, the ship select, the stage and its
// boss.
static void BM_Stage1Replay(benchmark::State& state)
{
    const Stage1Game& game = Stage1();
    BenchReplay(state, game, game.shipSelect,
                [] { return gameState.scene == SceneShipSelect && gameState.stage == 2; });
}
BENCHMARK(BM_Stage1Replay)->Unit(benchmark::kMillisecond)->MinTime(5.0);

/*
 * Starts and ends the headless game around whole-frame benchmarks, and plays recorded games again
 * from snapshots. StartGame moves into the asset folder, starts the library and loads the game;
 * EndGame undoes that and reports frames per second, so each benchmark calls it after a StartGame
 * that returned true. For played games, LoadPlayedGame loads a snapshot once, then RunFramesFrom
 * reloads it untimed before every timed run. As a result, each iteration plays the same frames
 * from the same state. BusySlots and BusiestWindow find the fight's busiest stretch, and
 * SnapshotFight plays up to just before it.
 */
#include "bench_game.h"

#include "common/records.h"
#include "common/trig.h"
#include "headless/scenario.h"
#include "headless/snapshot.h"
#include "headless/test_options.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/load_assets.h"
#include "shell/save_files.h"

#include <cstdlib>
#include <string>

bool StartGame(benchmark::State& state, const std::filesystem::path& start)
{
    std::error_code ec;
    // Taken with an error code so that a missing asset pack skips the benchmark instead of
    // throwing; the relative paths used below resolve from this folder.
    std::filesystem::current_path(SHMUP_ASSET_DIR, ec);
    if (ec) {
        state.SkipWithError("the stand-in asset pack is not built");
        return false;
    }
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetQuitFrame(0);
    if (InitLibrary() != 0) {
        // Goes back to the start folder here, because the caller returns without calling EndGame
        // when this fails.
        std::filesystem::current_path(start);
        state.SkipWithError("the library did not start");
        return false;
    }
    // The title turns to the demo after 851 frames, which replays from the
    // replay buffer.
    ReadSaveFiles();
    BuildTrigTables();
    mp3Music = std::filesystem::exists("mp3/QX00.mp3") ? 1 : 0;
    LoadAssets();
    InitGameState();
    // Some score digits and all six life icons, so the HUD draws its most.
    gameState.score = 1234567;
    gameState.lives = 6;
    // Read after the assets have loaded, so the time the loading took is not part of it.
    nextFrameTime = GetMicrosecondCount(0);
    return true;
}

void EndGame(benchmark::State& state, const std::filesystem::path& start, int64_t frames)
{
    HeadlessTakeAudioLog();
    EndLibrary();
    // Nulled after freeing so that a later StartGame in the same process does not find the freed
    // pointer.
    std::free(replayBuffer);
    replayBuffer = nullptr;
    std::filesystem::current_path(start);
    // kIsRate divides the frame count by the elapsed time, giving frames per second.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

std::filesystem::path LinkedGameFolder(const char* name)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / name;
    // Emptied first so that links left by an earlier run cannot make create_symlink fail; only the
    // files directly inside each folder are linked, and folders the pack lacks are skipped.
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

int BusySlots()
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

int BusiestWindow(const std::vector<int>& busy, int window)
{
    int best = -1;
    int after = -1;
    // Windows start at frame 1 so that the frame before them, first - 1, is never negative. A -1
    // in a window makes its sum -1, which never beats best, and ties keep the earliest window. For
    // example, with window 2 and busy {-1, 3, 5, -1}, first 1 sums to 8 and the function returns
    // 0, while first 2 meets the -1.
    for (int first = 1; first + window <= static_cast<int>(busy.size()); first++) {
        int sum = 0;
        for (int f = first; f < first + window && sum >= 0; f++)
            sum = busy[f] < 0 ? -1 : sum + busy[f];
        if (sum > best) {
            best = sum;
            after = first - 1;
        }
    }
    return after;
}

namespace {

// Starts the game and puts the snapshot in place with the game's input; false
// (the benchmark skipped) when it cannot.
bool LoadPlayedGame(benchmark::State& state, const std::filesystem::path& start,
                    const PlayedGame& game, const std::vector<uint8_t>& blob)
{
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return false;
    }
    if (!StartGame(state, start))
        return false;
    std::string error;
    // The blob's error is checked once here, which is why RunFramesFrom reloads the same blob
    // without checking.
    if (!LoadGameSnapshot(blob, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    HeadlessSetPadWords(game.words);
    return true;
}

// Loads the snapshot untimed, then runs the frames as the game plays them
// (with --invincible acting before each frame when the game was so played).
void RunFramesFrom(benchmark::State& state, const PlayedGame& game,
                   const std::vector<uint8_t>& blob, int frames)
{
    state.PauseTiming();
    std::string error;
    LoadGameSnapshot(blob, error);
    state.ResumeTiming();
    for (int f = 0; f < frames; f++) {
        if (game.outOfReach)
            KeepShipOutOfReach();
        RunFrame();
        HeadlessTakeAudioLog();
    }
}

} // namespace

void SnapshotFight(Scenario again, PlayedGame& game)
{
    // again is a copy, so the caller's scenario keeps its frames and handlers; the pad words
    // replace the autopilot, so the run follows the recorded input to fightFrame.
    again.frames = game.fightFrame;
    again.autopilot = false;
    again.padWords = game.words;
    again.playedWords = nullptr;
    again.everyFrame = nullptr;
    again.atFrame.clear();
    again.atFrame[game.fightFrame] = [&](const ScenarioFrame&) { game.fight = SaveGameSnapshot(); };
    RunScenario(again);
    // An empty snapshot means that the handler at fightFrame never ran.
    if (game.fight.empty())
        game.error = "no snapshot of the fight";
}

void BenchFight(benchmark::State& state, const PlayedGame& game)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!LoadPlayedGame(state, start, game, game.fight))
        return;
    int64_t frames = 0;
    for (auto _ : state) {
        RunFramesFrom(state, game, game.fight, game.window);
        frames += game.window;
    }
    state.counters["from_frame"] = game.fightFrame;
    HeadlessSetPadWords({});
    EndGame(state, start, frames);
}

void BenchReplay(benchmark::State& state, const PlayedGame& game, int frames,
                 const std::function<bool()>& reached)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!LoadPlayedGame(state, start, game, game.startUp))
        return;
    int64_t run = 0;
    for (auto _ : state) {
        RunFramesFrom(state, game, game.startUp, frames);
        run += frames;
        // Checked after every run; a run that ends elsewhere stops the loop and skips the
        // benchmark, and the frames run so far are still reported.
        if (!reached()) {
            state.SkipWithError("the replay went another way");
            break;
        }
    }
    HeadlessSetPadWords({});
    EndGame(state, start, run);
}

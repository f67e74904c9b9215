// Whole frames of the game, headless, with the stand-in assets: both
// background layers, the HUD and whatever the current scene draws.
#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/player/player.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/load_assets.h"
#include "shell/save_files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Starts the headless library in the asset folder; false (with the reason
// given to the benchmark) when it cannot.
bool StartHeadless(benchmark::State& state, std::filesystem::path& start)
{
    start = std::filesystem::current_path();
    std::error_code ec;
    std::filesystem::current_path(SHMUP_ASSET_DIR, ec);
    if (ec) {
        state.SkipWithError("the stand-in asset pack is not built");
        return false;
    }
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetQuitFrame(0);
    if (InitLibrary() != 0) {
        std::filesystem::current_path(start);
        state.SkipWithError("the library did not start");
        return false;
    }
    return true;
}

void StopHeadless(benchmark::State& state, std::filesystem::path& start, int64_t frames)
{
    HeadlessTakeAudioLog();
    EndLibrary();
    std::free(replayBuffer);
    replayBuffer = nullptr;
    std::filesystem::current_path(start);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

} // namespace

static void BM_WholeFrames(benchmark::State& state)
{
    std::filesystem::path start;
    if (!StartHeadless(state, start))
        return;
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
    nextFrameTime = GetMicrosecondCount(0);
    int64_t frames = 0;
    for (auto _ : state) {
        RunFrame();
        frames++;
    }
    StopHeadless(state, start, frames);
}
BENCHMARK(BM_WholeFrames)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

namespace {

constexpr int ShotsInFlight = 50;

// Keeps the shot table at 50 shots, the ship's own among them: free slots
// get a straight shot somewhere along the screen.
void TopUpShots(int frame)
{
    int active = 0;
    for (const PlayerShot& shot : playerShots)
        active += shot.active != 0;
    for (int i = 0; i < PlayerShotCount && active < ShotsInFlight; i++) {
        PlayerShot& shot = playerShots[i];
        if (shot.active != 0)
            continue;
        shot = {1, (frame * 37 + i * 53) % 640, 40 + (i * 29) % 400, ShotMain, 8, 8, 2, 0, 0, 0};
        active++;
    }
}

} // namespace

// Whole frames of play: the ship of the given form and type under control,
// two options, the shot button held (in form A with a roll running, so it
// fires spread shots), climbing and diving by turns, 50 shots in flight.
static void BM_PlayFrames(benchmark::State& state)
{
    std::filesystem::path start;
    if (!StartHeadless(state, start))
        return;
    const int form = static_cast<int>(state.range(0));
    const int shipType = static_cast<int>(state.range(1));
    BuildTrigTables();
    LoadAssets();
    InitGameState();
    inputMode = InputLive;
    gameState.scene = ScenePlay;
    gameState.shipType = shipType;
    gameState.score = 1234567;
    gameState.lives = 2;
    gameState.moveSpeed = 4;
    player.flight = FlightControlled;
    player.form = form;
    player.frame = 6;
    player.x = 250;
    player.y = 240;
    player.optionCount = 2;
    const int32_t fire = PadButton2 | (form == FormA ? PadButton1 : 0);
    // One pad word per frame; enough for every frame a run of a few seconds takes.
    std::vector<int32_t> pads(4'000'000);
    for (size_t f = 0; f < pads.size(); f++)
        pads[f] = fire | ((f / 40) % 2 ? PadDown : PadUp);
    HeadlessSetPadWords(pads);
    nextFrameTime = GetMicrosecondCount(0);
    int64_t frames = 0;
    for (auto _ : state) {
        TopUpShots(static_cast<int>(frames));
        RunFrame();
        frames++;
    }
    HeadlessSetPadWords({});
    StopHeadless(state, start, frames);
}
BENCHMARK(BM_PlayFrames)
    ->ArgNames({"form", "ship"})
    ->Args({FormA, 0})
    ->Args({FormA, 1})
    ->Args({FormB, 0})
    ->Args({FormB, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// Whole frames of the game, headless, with the stand-in assets: both
// background layers, the HUD and whatever the current scene draws.
#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/load_assets.h"
#include "shell/save_files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

static void BM_WholeFrames(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    std::error_code ec;
    std::filesystem::current_path(SHMUP_ASSET_DIR, ec);
    if (ec) {
        state.SkipWithError("the stand-in asset pack is not built");
        return;
    }
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetQuitFrame(0);
    if (InitLibrary() != 0) {
        std::filesystem::current_path(start);
        state.SkipWithError("the library did not start");
        return;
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
    nextFrameTime = GetMicrosecondCount(0);
    int64_t frames = 0;
    for (auto _ : state) {
        RunFrame();
        frames++;
    }
    HeadlessTakeAudioLog();
    EndLibrary();
    std::free(replayBuffer);
    replayBuffer = nullptr;
    std::filesystem::current_path(start);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFrames)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

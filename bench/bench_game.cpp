#include "bench_game.h"

#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/load_assets.h"
#include "shell/save_files.h"

#include <cstdlib>

bool StartGame(benchmark::State& state, const std::filesystem::path& start)
{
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
    return true;
}

void EndGame(benchmark::State& state, const std::filesystem::path& start, int64_t frames)
{
    HeadlessTakeAudioLog();
    EndLibrary();
    std::free(replayBuffer);
    replayBuffer = nullptr;
    std::filesystem::current_path(start);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

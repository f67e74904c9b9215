// Whole frames of the game, headless, with the stand-in assets: both
// background layers, the HUD and whatever the current scene draws.
#include "common/enemy_sets.h"
#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/script/script.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/load_assets.h"
#include "shell/save_files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Starts the game headless in the asset folder as start-up does; false (with
// the benchmark skipped) when it cannot.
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

} // namespace

static void BM_WholeFrames(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!StartGame(state, start))
        return;
    int64_t frames = 0;
    for (auto _ : state) {
        RunFrame();
        frames++;
    }
    EndGame(state, start, frames);
}
BENCHMARK(BM_WholeFrames)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// All 60 enemy slots alive and drawn behind the game-over picture (the stage
// runs on there, waiting on an empty field): /0 every draw class in turn, the
// giant rock and the big ships included; /1 sixty turned flyers, the common case.
static void BM_WholeFramesAllEnemies(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!StartGame(state, start))
        return;
    const int classes[] = {
        DrawFlyer,          DrawItemCarrier,   DrawPassShooter, DrawGunship,
        DrawLoopingShooter, DrawCarrier,       DrawArcFlyer,    DrawCurveFlyer,
        DrawDart,           DrawStage1Boss,    DrawSpinTurret,  DrawSpiralShooter,
        DrawRingGunner,     DrawStage2Boss,    DrawSwooper,     DrawBigShip,
        DrawWaveShooter,    DrawSideGunship,   DrawCentreDiver, DrawHeavyGunship,
        DrawDroneLauncher,  DrawObstacle,      DrawStage1Pod,   DrawObstacleHalf,
        DrawObstacleSmall,  DrawObstacleGiant, DrawStage2Pod,   DrawItemOption,
        DrawItemExtraLife,  DrawItemBonus};
    constexpr int classCount = sizeof classes / sizeof classes[0];
    for (int slot = 0; slot < EnemyCount; slot++) {
        Enemy& enemy = enemies[slot];
        enemy.state = EnemyAlive;
        enemy.type = 42; // no behaviour: they stay where they are put
        enemy.x = 40 + 64 * (slot % 10);
        enemy.y = 40 + 80 * (slot / 10);
        enemy.drawClass = state.range(0) == 0 ? classes[slot % classCount] : DrawFlyer;
        enemy.work9 = 6 * slot;
        enemy.work14 = 6 * slot;
    }
    gameState.stage = 1;
    gameState.scriptPos = 20; // a wait for an empty field
    gameState.lives = -1;
    int64_t frames = 0;
    for (auto _ : state) {
        gameState.scene = SceneGameOver;
        gameState.idleTimer = 0;
        RunFrame();
        frames++;
    }
    EndGame(state, start, frames);
}
BENCHMARK(BM_WholeFramesAllEnemies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

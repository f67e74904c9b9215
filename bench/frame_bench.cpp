// Whole frames of the game, headless, with the stand-in assets: both
// background layers, the HUD and whatever the current scene draws.
#include "bench_game.h"
#include "common/effects.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/bosses/stage2_boss.h"
#include "play/player/player.h"
#include "play/script/script.h"
#include "shell/frame_loop.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

// An enemy with no behaviour, standing in a grid of ten columns `pitch`
// apart from x `left`, six rows 80 apart from y 40.
Enemy& StandingEnemy(int slot, int left, int pitch)
{
    Enemy& enemy = enemies[slot];
    enemy.state = EnemyAlive;
    enemy.type = 42;
    enemy.x = left + pitch * (slot % 10);
    enemy.y = 40 + 80 * (slot / 10);
    return enemy;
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
        Enemy& enemy = StandingEnemy(slot, 40, 64);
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

namespace {

constexpr int ShotsInFlight = 50;

// A whole frame with the stage script held still, so that no enemy comes.
void RunFrameScriptHeld()
{
    gameState.scriptDivider = 0;
    RunFrame();
}

// The play scene with the ship of this form under control, level, at (x, 240).
void StartPlay(int form, int x)
{
    inputMode = InputLive;
    gameState.scene = ScenePlay;
    gameState.lives = 2;
    gameState.moveSpeed = 4;
    player.flight = FlightControlled;
    player.form = form;
    player.frame = 6;
    player.x = x;
    player.y = 240;
}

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
// fires spread shots), climbing and diving by turns, 50 shots in flight. The
// stage script is held still, so no enemy comes and every frame is alike.
static void BM_PlayFrames(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!StartGame(state, start))
        return;
    const int form = static_cast<int>(state.range(0));
    StartPlay(form, 250);
    gameState.shipType = static_cast<int>(state.range(1));
    player.optionCount = 2;
    const int32_t fire = PadButton2 | (form == FormA ? PadButton1 : 0);
    // One pad word per frame; enough for every frame a run of a few seconds takes.
    std::vector<int32_t> pads(4'000'000);
    for (size_t f = 0; f < pads.size(); f++)
        pads[f] = fire | ((f / 40) % 2 ? PadDown : PadUp);
    HeadlessSetPadWords(pads);
    int64_t frames = 0;
    for (auto _ : state) {
        TopUpShots(static_cast<int>(frames));
        RunFrameScriptHeld();
        frames++;
    }
    HeadlessSetPadWords({});
    EndGame(state, start, frames);
}
BENCHMARK(BM_PlayFrames)
    ->ArgNames({"form", "ship"})
    ->Args({FormA, 0})
    ->Args({FormA, 1})
    ->Args({FormB, 0})
    ->Args({FormB, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

namespace {

constexpr int LiveEffects = 250;

// Every bullet kind the enemies fire but the beam pieces, which last two frames.
constexpr int benchBulletKinds[] = {
    BulletSlow,        BulletDartLeft,  BulletZigzagLeft, BulletNeedleFast, BulletNeedle,
    BulletBig,         BulletLaserLeft, BulletLaserDown,  BulletLaserUp,    BulletSpray,
    BulletSlowRound,   BulletVolley,    BulletFan,        BulletBoomerang,  BulletDartRight,
    BulletZigzagRight, BulletTurning};

// Fills every free bullet slot with a bullet somewhere right of the ship,
// flying on a heading of its own.
void TopUpBullets(int frame)
{
    constexpr int kindCount = sizeof benchBulletKinds / sizeof benchBulletKinds[0];
    for (int i = 0; i < EnemyBulletCount; i++) {
        if (enemyBullets[i].active != 0)
            continue;
        const int kind = benchBulletKinds[(frame + i) % kindCount];
        SpawnEnemyBullet(
            200 + (frame * 37 + i * 53) % 400, 40 + (frame * 11 + i * 29) % 400, kind, 5, 5,
            {.heading = (frame * 13 + i * 31) % 360, .phase = i % 2 * 6, .yStep = i % 5 - 2});
    }
}

// Keeps 250 effects live: sparks of the four colours flying off, and a puff
// now and then.
void TopUpEffects(int frame)
{
    int live = 0;
    for (const Effect& effect : effects)
        live += effect.active != 0;
    for (int i = 0; live < LiveEffects; i++, live++) {
        const int kind = i % 8 == 7 ? PuffSmall : i % 4;
        SpawnEffect(100 + (frame * 7 + i * 41) % 500, 30 + (frame * 3 + i * 23) % 420, kind, 40,
                    i % 9 - 4, i % 7 - 3);
    }
}

} // namespace

// Whole frames of play in a crowded field: 60 turned flyers standing in a
// grid, all 101 bullet slots flying (every kind, with their puffs), 250
// effects live, the ship in form B behind them and invincible, so nothing
// ends the game. The stage script is held still.
static void BM_PlayFramesCrowded(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!StartGame(state, start))
        return;
    StartPlay(FormB, 60);
    for (int slot = 0; slot < EnemyCount; slot++) {
        Enemy& enemy = StandingEnemy(slot, 200, 44);
        enemy.hp = 9999999;
        enemy.halfW = enemy.halfH = 20;
        enemy.drawClass = DrawFlyer;
        enemy.work9 = slot;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        TopUpBullets(static_cast<int>(frames));
        TopUpEffects(static_cast<int>(frames));
        player.invincibleTime = 61; // drawn with its rings, never hit
        RunFrameScriptHeld();
        frames++;
    }
    EndGame(state, start, frames);
}
BENCHMARK(BM_PlayFramesCrowded)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

namespace {

constexpr int ImpactsShown = 60;

// Sixty enemies standing in a grid with boxes of 0 by 0, so a laser never
// reaches one and circles it for as long as it steers; a laser to each, and
// forty to the first forty again.
void PlaceLasersAndTargets()
{
    for (int slot = 0; slot < EnemyCount; slot++) {
        Enemy& enemy = StandingEnemy(slot, 260, 36);
        enemy.hp = 9999999;
        enemy.halfW = enemy.halfH = 0;
        enemy.drawClass = DrawFlyer;
    }
    for (int i = 0; i < HomingLaserCount; i++) {
        HomingLaser& laser = homingLasers[i];
        const Enemy& target = enemies[i % EnemyCount];
        laser.active = 1;
        laser.pointCount = 0;
        laser.targetSlot = i % EnemyCount;
        laser.targetX = target.x;
        laser.targetY = target.y;
        laser.headX = target.x - 40 + i % 7 * 11;
        laser.headY = target.y + 30 - i % 5 * 13;
        laser.heading = i * 0.37;
    }
}

// Keeps every laser steering and 60 impacts flashing at ages spread over
// their life.
void KeepLasersAndImpacts()
{
    for (HomingLaser& laser : homingLasers)
        laser.age = 0;
    for (int i = 0; i < ImpactsShown; i++) {
        LaserImpact& impact = laserImpacts[i];
        if (impact.active == 0)
            impact = {40 + (i * 97) % 560, 1, 50 + (i * 61) % 380, (i * 7) % 81};
    }
}

} // namespace

// Whole frames of play with the first ship in form B: 100 homing lasers
// circling their targets with full trails (21 points each), 60 laser impacts
// hurting the enemies under them, 60 enemies, the lock symbols and the sight.
static void BM_PlayFramesHomingLasers(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!StartGame(state, start))
        return;
    StartPlay(FormB, 120);
    gameState.shipType = 0;
    player.optionCount = 2;
    PlaceLasersAndTargets();
    // Long enough for every trail to fill.
    for (int f = 0; f < 30; f++) {
        KeepLasersAndImpacts();
        RunFrameScriptHeld();
    }
    int64_t frames = 0;
    for (auto _ : state) {
        KeepLasersAndImpacts();
        RunFrameScriptHeld();
        frames++;
    }
    int points = 0;
    for (const HomingLaser& laser : homingLasers)
        points += laser.active != 0 ? laser.pointCount : 0;
    state.counters["trail_points"] = points;
    EndGame(state, start, frames);
}
BENCHMARK(BM_PlayFramesHomingLasers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Whole frames of the stage-2 boss fight at its busiest: the core on its oval
// and both pods drawing their beam previews (42 bullets spawned and drawn in
// every frame) and then firing their beams, over and over: when the beams
// end the boss is set back to the previews. The ship in form B sits
// invincible in the beams' way. The stage script is held still.
static void BM_Stage2BossFight(benchmark::State& state)
{
    const std::filesystem::path start = std::filesystem::current_path();
    if (!StartGame(state, start))
        return;
    StartPlay(FormB, 150);
    gameState.stage = 2;
    SpawnCode(CodeBoss2);
    const auto playFrame = [] {
        player.invincibleTime = 61;
        RunFrameScriptHeld();
    };
    Enemy& core = enemies[Stage2CoreSlot];
    while (core.phase != Stage2BeamPreview) // the arrival and the first phases
        playFrame();
    int64_t frames = 0;
    for (auto _ : state) {
        if (core.phase == Stage2DriftLeft) {
            core.work13 = 0;
            for (int slot : {Stage2UpperPodSlot, Stage2CoreSlot, Stage2LowerPodSlot})
                enemies[slot].phase = Stage2BeamPreview;
        }
        playFrame();
        frames++;
    }
    EndGame(state, start, frames);
}
BENCHMARK(BM_Stage2BossFight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

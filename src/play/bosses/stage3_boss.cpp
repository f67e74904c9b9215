// The stage-3 boss: flies in, waits, throws a fan of boomerangs, opens up and
// then repeats one cycle for as long as it lives: swoopers while it sinks,
// a climb to the upper left turning about, dive volleys from the left edge,
// the climb back turning again, columns of spray, swoopers while it rises, a
// rotating cross with more swoopers, and three beams that close in and sweep,
// each change of form run on its pictures. Nothing random steers it.
#include "play/bosses/stage3_boss.h"

#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/enemies/swoopers.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

// work10 is the phase timer and the tick of the picture runs; work11 the
// swooper counter (the tick of the climb's pictures in between); work12 the
// cross's angle; work13 the cross's tick; work9 the picture's turn.

constexpr int EntryStopX = 530;
constexpr int WaitFrames = 30;

// Picture groups of the set: closed 0..19, beam ports 20..27, turned 28..35,
// open 36..43.
constexpr int ClosedLast = 19;
constexpr int PortsFirst = 20;
constexpr int PortsLast = 27;
constexpr int TurnedFirst = 28;
constexpr int TurnedLast = 35;
constexpr int OpenFirst = 36;
constexpr int OpenLast = 43;

// The climbs turn the picture half a turn and back, 2 degrees a frame once
// the climb is under way.
constexpr int TurnedForClimb = 359;
constexpr int TurnedAboutAngle = 180;
constexpr int UnturnedAngle = 0;
constexpr int TurnDelay = 25;
constexpr int ClimbLastTimer = 115; // 116 frames

constexpr int SwooperEvery = 9;
constexpr int VolleyEvery = 35; // the dive volleys and the spray columns alike

void NextPhase(Enemy& boss)
{
    boss.work10 = 0;
    boss.phase += 1;
}

// A picture run: every second frame the picture steps by `step` (and `word`,
// when given, is written `value`); once it has passed `limit` it shows `last`
// and the run is over.
bool RunPictures(Enemy& boss, int step, int limit, int last, int32_t* word = nullptr, int value = 0)
{
    if (TickPast(boss.work10, 1)) {
        boss.frame += step;
        if (word)
            *word = value;
    }
    if (step < 0 ? boss.frame >= limit : boss.frame <= limit)
        return false;
    boss.frame = last;
    return true;
}

// Seven boomerangs leave together to the right and come back spreading up and
// down, 6, 4, 2, 0, -2, -4 and -6 px a frame.
void FireBoomerangFan(const Enemy& boss)
{
    gameState.soundRequest = SoundFan;
    for (int j = 0; j < 7; j++)
        SpawnEnemyBullet(boss.x, boss.y, BulletBoomerang, 5, 5, {.yStep = (3 - j) * 2});
}

// The vertical speeds -3..3 in turn.
void LaunchSwooper(Enemy& boss)
{
    LaunchBossSwooper(boss.x + 25, boss.y - 20, NextLaunchClimb(boss.work11, 6));
}

bool SwooperDue(const Enemy& boss)
{
    return boss.work10 % SwooperEvery == 1;
}

bool VolleyDue(const Enemy& boss)
{
    return boss.work10 % VolleyEvery == 1;
}

// From the left edge, rightwards.
void FireDiveVolley(const Enemy& boss)
{
    FireDartVolley(boss.x + 39, boss.y + 10, {BulletDartRight, 15, 12, BulletZigzagRight, 5});
}

// Ten sprays in a column bent left in its middle, the upper ones flying down
// and the lower ones up, so that the column folds and crosses ahead.
void FireSprayColumn(const Enemy& boss)
{
    constexpr int bend[10] = {0, 0, -4, -4, -8, -8, -4, -4, 0, 0};
    gameState.soundRequest = SoundLaunch;
    for (int j = 0; j < 10; j++)
        SpawnEnemyBullet(boss.x - 22 + bend[j], boss.y - 50 + 12 * j, BulletSpray, 2, 2,
                         {.heading = 158 - 15 * j});
}

// Every third frame a cross, from the boss's middle. Its angle wraps by 359,
// so each full turn shifts the pattern by a degree: kept on purpose.
void StepRotatingCross(Enemy& boss)
{
    if (TickPast(boss.work13, 2))
        FireSprayCross(boss.work12, boss.x, boss.y - 30);
}

// The climbs: diagonally up, the picture turning 2 degrees a frame after the
// first 26 frames, down to `stopAngle` at the most.
bool Climb(Enemy& boss, int dx, int stopAngle)
{
    boss.x += dx;
    boss.y -= 3;
    if (boss.work10 > TurnDelay)
        boss.work9 = std::max(boss.work9 - 2, stopAngle);
    return ++boss.work10 > ClimbLastTimer;
}

} // namespace

void StepStage3Boss(Enemy& boss)
{
    switch (boss.phase) {
    case Stage3Entry:
        boss.x -= 2;
        if (boss.x < EntryStopX)
            NextPhase(boss);
        break;
    case Stage3WaitToFan:
    case Stage3WaitToOpen:
    case Stage3WaitOpen:
        if (TickPast(boss.work10, WaitFrames)) {
            if (boss.phase == Stage3WaitToOpen)
                gameState.soundRequest = SoundTransform;
            NextPhase(boss);
        }
        break;
    case Stage3BoomerangFan:
        FireBoomerangFan(boss);
        NextPhase(boss);
        break;
    case Stage3Open:
        // Down the closed pictures, then straight to the open ones.
        if (RunPictures(boss, -1, 0, OpenFirst))
            NextPhase(boss);
        break;
    case Stage3OpenWide:
    case Stage3FoldOut:
        // Folding out again resets the swooper counter for the rise.
        if (RunPictures(boss, +1, OpenLast, OpenLast,
                        boss.phase == Stage3FoldOut ? &boss.work11 : nullptr, 0))
            NextPhase(boss);
        break;
    case Stage3SwoopersDown:
        if (SwooperDue(boss))
            LaunchSwooper(boss);
        boss.y += 1;
        if (++boss.work10 > 170)
            NextPhase(boss);
        break;
    case Stage3TurnForClimb:
        if (RunPictures(boss, -1, OpenFirst, TurnedFirst)) {
            boss.work9 = TurnedForClimb;
            NextPhase(boss);
        }
        break;
    case Stage3ClimbLeft:
        // The pictures run on a tick of their own, which starts from what the
        // swooper counter was left at (kept on purpose).
        if (TickPast(boss.work11, 1))
            boss.frame = std::min(boss.frame + 1, TurnedLast);
        if (Climb(boss, -4, TurnedAboutAngle))
            NextPhase(boss);
        break;
    case Stage3DiveVolleys:
        boss.y += 2;
        if (VolleyDue(boss))
            FireDiveVolley(boss);
        boss.work10 += 1;
        if (boss.y > 440)
            NextPhase(boss);
        break;
    case Stage3ClimbRight:
        if (Climb(boss, +4, UnturnedAngle))
            NextPhase(boss);
        break;
    case Stage3SprayColumns:
        boss.y += 2;
        if (VolleyDue(boss))
            FireSprayColumn(boss);
        if (++boss.work10 > 160)
            NextPhase(boss);
        break;
    case Stage3FoldIn:
        if (RunPictures(boss, -1, TurnedFirst, OpenFirst))
            NextPhase(boss);
        break;
    case Stage3SwoopersUp:
        if (SwooperDue(boss))
            LaunchSwooper(boss);
        boss.work10 += 1;
        boss.y -= 1;
        if (boss.y < 240) {
            boss.work12 = 0;
            NextPhase(boss);
        }
        break;
    case Stage3RotatingCross:
        if (SwooperDue(boss))
            LaunchSwooper(boss);
        StepRotatingCross(boss);
        if (++boss.work10 > 450)
            NextPhase(boss);
        break;
    case Stage3CloseForBeams:
        if (RunPictures(boss, -1, OpenFirst, PortsFirst))
            NextPhase(boss);
        break;
    case Stage3OpenBeamPorts:
        if (RunPictures(boss, +1, PortsLast, PortsLast, &boss.work14, 100))
            NextPhase(boss);
        break;
    case Stage3BeamPreview:
        SpawnBeamPreview(boss);
        if (TickPast(boss.work10, 30)) {
            gameState.soundRequest = SoundEnemyBeam;
            NextPhase(boss);
        }
        break;
    case Stage3ClosingBeams:
        // The beam tick runs on into the sweep: work10 is not reset here.
        if (StepClosingBeams(boss))
            boss.phase += 1;
        break;
    case Stage3SweepingBeams:
        if (StepSweepingBeams(boss))
            NextPhase(boss);
        break;
    case Stage3Close:
        if (RunPictures(boss, -1, PortsFirst, 0)) {
            gameState.soundRequest = SoundTransform;
            NextPhase(boss);
        }
        break;
    case Stage3Reform:
        if (RunPictures(boss, +1, ClosedLast, ClosedLast)) {
            boss.work10 = 0;
            boss.phase = Stage3WaitToFan;
        }
        break;
    default:
        break;
    }
}

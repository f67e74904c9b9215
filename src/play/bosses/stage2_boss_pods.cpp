// The stage-2 boss pods: turrets on tethers to the core that run the phase the
// core gives them: they turn toward the ship, open, show where their beam
// will go, fire it, drift firing aimed shots while they close, and fire fans.
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/bosses/stage2_boss.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

// work9 is the turret angle (the turret points along work9 + 90), work10 the
// turret's target and the tick of the opening and the beams, work11 the
// closing tick, work12 the shot counter, work13 the fan counter, work15 the
// heading of the last aimed shot.
constexpr int TurretStep = 5; // degrees a frame
constexpr int TurretSnap = 6; // within this the turret lands on its target
constexpr int LastOpenPicture = 5;
constexpr int BeamBullets = 21;
constexpr int BeamSpacing = 30;
constexpr int UpperFanCount = 120;
constexpr int LowerFanCount = 180;

bool IsUpper(const Enemy& pod)
{
    return pod.work14 == UpperPod;
}

// The target is the angle to the ship turned half round. The difference is
// plain arithmetic: when the target crosses between 359 and 1 (the ship
// passing the pod's height) the turret turns the long way round. Kept on
// purpose.
void TurnTurret(Enemy& pod)
{
    pod.work10 = WrapHeading(AngleDeg(pod.x, pod.y, player.x, player.y) + 180);
    const int difference = pod.work10 - pod.work9;
    if (difference > TurretSnap)
        pod.work9 += TurretStep;
    else if (difference < -TurretSnap)
        pod.work9 -= TurretStep;
    else
        pod.work9 = pod.work10;
}

// From the pod to the core as it stands now: the lower pod, stepped after the
// core, sees its new place, the upper pod the one of the frame before.
void DrawTether(const Enemy& pod)
{
    const Enemy& core = enemies[Stage2CoreSlot];
    DrawLine(pod.x, pod.y, core.x + 48, core.y + 1, MakeColor(180, 50, 125));
}

// Along the turret's aim, from 30 to 630 px out.
void FireBeamLine(const Enemy& pod, int kind)
{
    SpawnBeamLine(pod.x, pod.y, WrapHeading(pod.work9 + 90), kind, BeamBullets, BeamSpacing);
}

// Since the turret turn leaves the target angle in the tick, the pod opens a
// picture in every frame.
void OpenStep(Enemy& pod)
{
    if (TickPast(pod.work10, 1))
        pod.frame = std::min(pod.frame + 1, LastOpenPicture);
}

void CloseStep(Enemy& pod)
{
    if (TickPast(pod.work11, 1))
        pod.frame = std::max(pod.frame - 1, 0);
}

// The shot counter is cleared only while the pods close before the drift
// right, so every drift left after the first fires nothing. Kept on purpose.
void DriftAndShoot(Enemy& pod, int dx)
{
    pod.x += dx;
    pod.work12 += 1;
    if (pod.work12 == 2 || pod.work12 == 100 || pod.work12 == 200)
        FireAimedShot(pod, pod.work15, BulletSlow, 5, 5);
    CloseStep(pod);
}

} // namespace

void StepStage2BossPod(Enemy& pod)
{
    // From the first drift on, every phase starts with these two.
    if (pod.phase >= Stage2DriftLeft && pod.phase <= Stage2DriftRight) {
        DrawTether(pod);
        TurnTurret(pod);
    }
    switch (pod.phase) {
    case Stage2Arrival:
        pod.x -= 2;
        break;
    case Stage2Opening:
        pod.x += 1;
        break;
    case Stage2FirstLaunches:
        TurnTurret(pod);
        break;
    case Stage2Spread:
        TurnTurret(pod);
        pod.x -= 2;
        pod.y += IsUpper(pod) ? -2 : 2;
        DrawTether(pod);
        pod.work10 = 0;
        break;
    case Stage2PodsOpen:
        TurnTurret(pod);
        DrawTether(pod);
        OpenStep(pod);
        break;
    case Stage2BeamPreview: // the turret holds still
        DrawTether(pod);
        FireBeamLine(pod, BeamPreview);
        break;
    case Stage2Beams:
        DrawTether(pod);
        if (TickPast(pod.work10, 2)) {
            FireBeamLine(pod, BeamSegment);
            SpawnRandomSpark(pod.x, pod.y, SparkOrange, 5, 15, 5);
        }
        break;
    case Stage2DriftLeft:
        DriftAndShoot(pod, -1);
        break;
    case Stage2PodsReopen:
        OpenStep(pod);
        pod.work13 = 0;
        break;
    case Stage2Fans:
        pod.work13 += 1;
        if (pod.work13 == (IsUpper(pod) ? UpperFanCount : LowerFanCount))
            FireStage2Fan(pod.x, pod.y, pod.work9);
        break;
    case Stage2PodsClose:
        CloseStep(pod);
        pod.work12 = 0;
        break;
    case Stage2DriftRight:
        DriftAndShoot(pod, 1);
        break;
    default:
        break;
    }
}

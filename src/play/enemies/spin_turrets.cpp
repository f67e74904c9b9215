// The spin turrets: they brake in, stop, open, spin up, spray bullets in four
// directions while turning, spin down, settle back at their start angle, close
// and leave the way they were going. The down and up turrets come in from the
// right drifting down or up; the right turret comes in from the left.
//
// phase 0 brake in, 1 open, 2 and 3 spin up, 4 spray, 5 spin down, 6 settle,
// 7 close, 8 leave. work9 is the picture's angle; work10 the speed while
// moving (phases 0, 8) and the phase timer otherwise; work11 the frame count
// of the entry and exit, and the spray tick; work12 the spin speed, and the
// spray heading in phase 4.
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

struct SpinTurretKind {
    int type;
    int direction; // x step sign while moving
    int drift;     // y per frame while braking in
    bool leavesRight;
    Bounds bounds;
};

const SpinTurretKind spinTurretKinds[] = {
    {SpinTurretDown, -1, 2, false, {.left = -100}},
    {SpinTurretUp, -1, -3, false, {.left = -100}},
    {SpinTurretRight, 1, 3, true, {.right = 740}},
};

const SpinTurretKind& FindSpinTurretKind(int type)
{
    for (const SpinTurretKind& kind : spinTurretKinds) {
        if (kind.type == type)
            return kind;
    }
    return spinTurretKinds[0];
}

constexpr int OpenFrame = 18;
constexpr int SpinFrameLimit = 23;
constexpr int ClosedFrame = 8;
constexpr int SprayTurn = 15; // degrees a frame the turret turns while it sprays

// Below 0 the angle comes back by 359, not 360, as headings do: kept on purpose.
void WrapBelowZero(int32_t& angle)
{
    if (angle < 0)
        angle += 359;
}

// Turns by half the spin speed, truncated: a speed of 1 turns not at all. The
// speed changes after the turn.
void Spin(Enemy& turret)
{
    turret.work9 -= turret.work12 / 2;
}

// The phase timer of the later spins: past `limit` the next phase starts with
// its tick and speed at 0.
void EndSpinPhaseAfter(Enemy& turret, int limit, int nextPhase)
{
    if (TickPast(turret.work10, limit)) {
        turret.work11 = 0;
        turret.work12 = 0;
        turret.phase = nextPhase;
    }
}

// A picture run of the closed turret while it moves, 0..8.
void LoopMovingPicture(Enemy& turret)
{
    LoopCount(turret.frame, 0, ClosedFrame);
}

void BrakeIn(Enemy& turret, const SpinTurretKind& kind)
{
    turret.x += kind.direction * turret.work10;
    turret.y += kind.drift;
    turret.work11 += 1;
    if (turret.work11 <= 3)
        return;
    turret.work10 -= 1;
    if (turret.work10 < 0) {
        turret.work10 = 0;
        turret.work11 = 0;
        turret.phase = 1;
    }
    LoopMovingPicture(turret);
}

void Open(Enemy& turret)
{
    if (TickPast(turret.work10, 2) && RunPictureTo(turret.frame, 1, OpenFrame)) {
        turret.phase = 2;
        turret.work12 = 0;
    }
}

void SpinUpSlow(Enemy& turret)
{
    Spin(turret);
    turret.work12 = std::min(turret.work12 + 1, 10);
    WrapBelowZero(turret.work9);
    if (TickPast(turret.work10, 15))
        turret.phase = 3;
}

void SpinUpFast(Enemy& turret)
{
    Spin(turret);
    turret.work12 = std::min(turret.work12 + 1, 20);
    WrapBelowZero(turret.work9);
    EndSpinPhaseAfter(turret, 7, 4);
    turret.frame = std::min(turret.frame + 1, SpinFrameLimit);
}

// 140 frames, a spray every third.
void SprayPhase(Enemy& turret)
{
    turret.work9 -= SprayTurn;
    WrapBelowZero(turret.work9);
    if (TickPast(turret.work11, 2))
        FireSprayCross(turret.work12, turret.x, turret.y);
    turret.work10 += 1;
    if (turret.work10 > 139) {
        turret.work10 = 0;
        turret.work12 = 20;
        turret.phase = 5;
    }
}

void SpinSlower(Enemy& turret)
{
    Spin(turret);
    turret.work12 = std::max(turret.work12 - 1, 11);
    WrapBelowZero(turret.work9);
    EndSpinPhaseAfter(turret, 14, 6);
    turret.frame = std::max(turret.frame - 1, OpenFrame);
}

// Still 0 on the first frame, then 1 degree a frame back to the start angle:
// a left-going turret stops at 0 once it falls below it; the right-going one
// wraps and stops on 180.
void Settle(Enemy& turret, const SpinTurretKind& kind)
{
    Spin(turret);
    turret.work12 = std::max(turret.work12 - 1, 2);
    bool settled;
    if (kind.leavesRight) {
        WrapBelowZero(turret.work9);
        settled = turret.work9 == 180;
    } else {
        settled = turret.work9 < 0;
        if (settled)
            turret.work9 = 0;
    }
    if (settled) {
        turret.work10 = 0;
        turret.phase = 7;
    }
}

void Close(Enemy& turret)
{
    if (TickPast(turret.work10, 2) && RunPictureTo(turret.frame, -1, ClosedFrame)) {
        turret.phase = 8;
        turret.work10 = 0;
        turret.work11 = 0;
    }
}

void Leave(Enemy& turret, const SpinTurretKind& kind)
{
    turret.x += kind.direction * turret.work10;
    turret.work11 += 1;
    if (turret.work11 > 3) {
        turret.work10 = std::min(turret.work10 + 1, 6);
        LoopMovingPicture(turret);
    }
    FreeWhenOutside(turret, kind.bounds);
}

} // namespace

void StepSpinTurret(Enemy& turret)
{
    const SpinTurretKind& kind = FindSpinTurretKind(turret.type);
    switch (turret.phase) {
    case 0:
        BrakeIn(turret, kind);
        break;
    case 1:
        Open(turret);
        break;
    case 2:
        SpinUpSlow(turret);
        break;
    case 3:
        SpinUpFast(turret);
        break;
    case 4:
        SprayPhase(turret);
        break;
    case 5:
        SpinSlower(turret);
        break;
    case 6:
        Settle(turret, kind);
        break;
    case 7:
        Close(turret);
        break;
    case 8:
        Leave(turret, kind);
        break;
    default:
        break;
    }
}

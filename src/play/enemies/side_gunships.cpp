// The stage-3 gunships that brake in, stand, open, fire one half circle of
// ten bullets and leave: the side gunships fly in from the right (type 38) or
// the left (type 39) and leave the way they came, faster and faster; the
// vertical gunship comes in from above or below, turns to face left while it
// opens and backs off to the left.
//
// work10 is the two-frame tick in the moving and opening phases and the wait
// timer in the standing ones; work11 the entry speed (and the side gunships'
// leave speed); work13 the heading the volley leaves along, then the vertical
// gunship's leave speed.
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

constexpr int OpenFrame = 14;
constexpr int VolleyBullets = 10;
constexpr int VolleySpread = 21; // degrees between two bullets of the half circle
constexpr float VolleyReach = 25;
constexpr int VolleyHalfBox = 3;
constexpr int VerticalTurn = 3;  // degrees a frame while the vertical gunship opens
constexpr int VerticalDrift = 2; // px a frame to the left while it comes in
constexpr Bounds sideBounds{.left = -800, .right = 1500};
constexpr Bounds verticalBound{.left = -150};

// The tick of the moving and opening phases: its action comes every second frame.
bool TwoFrameTick(Enemy& gunship)
{
    return TickPast(gunship.work10, 1);
}

// The entry speed falls by 1 on each tick; past 0 the gunship starts opening.
void BrakeIn(Enemy& gunship)
{
    gunship.work11 -= 1;
    if (gunship.work11 < 0) {
        gunship.work11 = 0;
        gunship.phase = 1;
    }
}

void Open(Enemy& gunship)
{
    if (TwoFrameTick(gunship) && RunPictureTo(gunship.frame, 1, OpenFrame))
        gunship.phase = 2;
}

// Ten bullets 21 degrees apart from `base`, all from the point 25 px along
// work13. The sound is asked for even when no bullet found a slot.
void FireHalfCircle(const Enemy& gunship, int base)
{
    const int x = AlongHeadingX(gunship.x, gunship.work13, VolleyReach);
    const int y = AlongHeadingY(gunship.y, gunship.work13, VolleyReach);
    for (int k = 0; k < VolleyBullets; k++) {
        SpawnEnemyBullet(x, y, BulletVolley, VolleyHalfBox, VolleyHalfBox,
                         {.heading = base + VolleySpread * k});
    }
    gameState.soundRequest = SoundFan;
}

// Phases 2 to 4, the same for every gunship here: stand 21 frames, fire,
// stand 11 more.
void StandAndFire(Enemy& gunship, int volleyBase)
{
    switch (gunship.phase) {
    case 2:
        if (TickPast(gunship.work10, 20))
            gunship.phase = 3;
        break;
    case 3:
        FireHalfCircle(gunship, volleyBase);
        gunship.phase = 4;
        break;
    case 4:
        if (TickPast(gunship.work10, 10))
            gunship.phase = 5;
        break;
    default:
        break;
    }
}

} // namespace

// phase 0 entry, 1 opening, 2..4 stand and fire, 5 closing, 6 leaving. The
// type chooses the side: the left one flies leftwards and fires from up
// through left to down, the right one the mirror of it.
void StepSideGunship(Enemy& gunship)
{
    const bool fromRight = gunship.type == SideGunshipLeft;
    gunship.x += fromRight ? -gunship.work11 : gunship.work11;
    switch (gunship.phase) {
    case 0:
        if (TwoFrameTick(gunship))
            BrakeIn(gunship);
        // The tick doubles as the rise: 1 px in each frame it stands at 1.
        gunship.y -= gunship.work10;
        break;
    case 1:
        Open(gunship);
        break;
    case 5:
        if (TwoFrameTick(gunship)) {
            if (RunPictureTo(gunship.frame, -1, 0))
                gunship.phase = 6;
            gunship.work11 += 1;
        }
        break;
    default:
        // Phase 6 has no step of its own: the move above carries it off.
        StandAndFire(gunship, fromRight ? 0 : 170);
        break;
    }
    FreeWhenOutside(gunship, sideBounds);
}

// phase 0 entry, 1 opening while turning a quarter, 2..4 stand and fire,
// 5 leaving to the left; never a phase after it. work12 0 comes in downwards,
// any other value upwards.
void StepVerticalGunship(Enemy& gunship)
{
    const bool downwards = gunship.work12 == 0;
    switch (gunship.phase) {
    case 0:
        if (TwoFrameTick(gunship))
            BrakeIn(gunship);
        gunship.y += downwards ? gunship.work11 : -gunship.work11;
        gunship.x -= VerticalDrift;
        break;
    case 1:
        Open(gunship);
        gunship.work9 += downwards ? VerticalTurn : -VerticalTurn;
        break;
    case 5:
        // The leave speed grows without bound until the gunship is gone.
        if (TwoFrameTick(gunship)) {
            gunship.frame = std::max(gunship.frame - 1, 0);
            gunship.work13 += 1;
        }
        gunship.x -= gunship.work13;
        break;
    default:
        StandAndFire(gunship, 0);
        break;
    }
    FreeWhenOutside(gunship, verticalBound);
}

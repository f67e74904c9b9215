// The heavier stage-1 enemies that stop, open, fire and leave: the two gunship
// twins with their one volley, and the carrier, which launches darts and big
// shots at the ship and always turns to face it.
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

namespace {

// ---- gunships -----------------------------------------------------------------

// The descending twin moves down by its speed, the ascending one up.
void MoveGunship(Enemy& gunship)
{
    gunship.y += gunship.type == DescendingGunship ? gunship.work9 : -gunship.work9;
}

// The flight loop runs the pictures 1..9; 0 shows only before the first step
// and after closing.
void LoopGunshipPicture(Enemy& gunship)
{
    LoopCount(gunship.frame, 1, 9);
}

constexpr DartVolley gunshipVolley{BulletDartLeft, 15, 12, BulletZigzagLeft, 5};

// ---- carrier ------------------------------------------------------------------

constexpr EnemyConstants carrierDart{CarrierDart, 2, DrawDart, 20, 20, 10};

bool DartLaunchTime(int timer)
{
    return timer >= 20 && timer <= 120 && timer % 20 == 0;
}

bool BigShotTime(int timer)
{
    return timer == 40 || timer == 60 || timer == 80;
}

// The dart keeps the heading aimed now and the picture turn of the carrier's
// facing now; its work14, work15 and explodeTime stay the slot's old ones, kept
// on purpose.
void LaunchDart(Enemy& carrier)
{
    carrier.work13 = AngleDeg(carrier.x, carrier.y, player.x, player.y) - 90;
    SpawnChildEnemy(carrier.x, carrier.y, carrierDart,
                    {{carrier.work14, 0, WrapHeading(carrier.work13), 0, 0}});
}

} // namespace

// phase 0 entry (work9 the speed, braked to 0; work10 the frame count of the
// entry, work11 the speed tick, work12 the entry's length), 1 the rest of the
// picture loop, 2 opening, 3 the volley, 4 closing, 5 leaving.
void StepGunship(Enemy& gunship)
{
    switch (gunship.phase) {
    case 0:
        MoveGunship(gunship);
        if (TickPast(gunship.work10, gunship.work12))
            gunship.phase = 1;
        // Never restarted here, kept on purpose: the speed holds three frames,
        // then falls every frame.
        gunship.work11 += 1;
        if (gunship.work11 > 2 && gunship.work9 > 0)
            gunship.work9 -= 1;
        LoopGunshipPicture(gunship);
        break;
    case 1:
        gunship.frame += 1;
        if (gunship.frame > 9) {
            gunship.frame = 1;
            gunship.phase = 2;
        }
        break;
    case 2:
        if (RunPictureTo(gunship.frame, 1, 14))
            gunship.phase = 3;
        break;
    case 3:
        // The bullets leave from where it halted; then it shifts right.
        FireDartVolley(gunship.x, gunship.y, gunshipVolley);
        gunship.phase = 4;
        gunship.x += 2;
        break;
    case 4:
        gunship.frame -= 1;
        if (gunship.frame < 10) {
            gunship.frame = 0;
            gunship.phase = 5;
        }
        break;
    case 5:
        MoveGunship(gunship);
        // The tick still holds its entry count in the first frame here, so the
        // speed becomes 1 at once.
        if (TickPast(gunship.work11, 4))
            gunship.work9 += 1;
        LoopGunshipPicture(gunship);
        FreeWhenOutside(gunship, gunship.type == DescendingGunship ? Bounds{.bottom = 560}
                                                                   : Bounds{.top = -60});
        break;
    default:
        break;
    }
}

// phase 0 entry (work9 the leftward speed, braked 1 every four frames; work11
// the vertical drift), 1 opening, 2 six darts, 3 three big shots, 4 closing,
// 5 backing off to the right. work10 times each phase; work13 keeps the last
// aim.
void StepCarrier(Enemy& carrier)
{
    carrier.work14 = WrapHeading(AngleDeg(carrier.x, carrier.y, player.x, player.y) + 180);
    switch (carrier.phase) {
    case 0:
        carrier.x -= carrier.work9;
        carrier.y += carrier.work11;
        if (TickPast(carrier.work10, 3))
            carrier.work9 -= 1;
        if (carrier.work9 < 0)
            carrier.phase = 1;
        break;
    case 1:
        if (TickPast(carrier.work10, 1) && RunPictureTo(carrier.frame, 1, 9))
            carrier.phase = 2;
        break;
    case 2:
        carrier.work10 += 1;
        if (DartLaunchTime(carrier.work10)) {
            gameState.soundRequest = SoundLaunch;
            LaunchDart(carrier);
        }
        if (carrier.work10 > 140) {
            carrier.phase = 3;
            carrier.work10 = 0;
        }
        break;
    case 3:
        carrier.work10 += 1;
        if (BigShotTime(carrier.work10)) {
            gameState.soundRequest = SoundVolley;
            // The carrier's aim word is work13: work14 is its facing.
            FireAimedShot(carrier, carrier.work13, BulletBig, 10, 10);
        }
        // Not restarted, kept on purpose: the closing's first step comes at once.
        if (carrier.work10 > 120)
            carrier.phase = 4;
        break;
    case 4:
        if (TickPast(carrier.work10, 2) && RunPictureTo(carrier.frame, -1, 0))
            carrier.phase = 5;
        break;
    case 5:
        // The speed comes on from the entry's -1: a few frames leftwards and
        // standing before it backs off.
        carrier.x += carrier.work9;
        if (TickPast(carrier.work10, 3))
            carrier.work9 += 1;
        FreeWhenOutside(carrier, {.right = 740});
        break;
    default:
        break;
    }
}

// Flies straight on its launch heading (work11) at 12 px a frame, leaving a
// puff every frame, also the frame it leaves.
void StepCarrierDart(Enemy& dart)
{
    MoveOnHeading(dart, dart.work11, 12);
    StepPicture(dart.work10, 1, dart.frame, 8);
    FreeWhenOutside(dart, {.left = -30, .right = 670, .top = -30, .bottom = 510});
    SpawnEffect(dart.x, dart.y, PuffBurst, 35, 0, 0, 0);
}

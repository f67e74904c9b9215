// The company of the rock fields: the swerving rock, which turns its vertical
// drift round once as it crosses the middle of the screen; the spiral shooter,
// which drifts left firing two turning streams; and the ring gunner, which
// brakes in, turns, fires a fan of seven shots from a ring round its centre,
// closes and leaves.
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

constexpr Bounds leftBound{.left = -100};

// ---- swerving rock -------------------------------------------------------------

constexpr int SwerveLine = 395;
constexpr int SwerveSparks = 20;

// ---- spiral shooter ------------------------------------------------------------

constexpr int StreamHalfBox = 3;

// A stream's timer fires past `limit`; its heading then turns by `turn`,
// wrapped, and one bullet leaves on it.
void StepStream(const Enemy& shooter, int32_t& timer, int limit, int32_t& heading, int turn,
                int kind)
{
    if (!TickPast(timer, limit))
        return;
    heading = WrapHeading(heading + turn);
    SpawnEnemyBullet(shooter.x, shooter.y, kind, StreamHalfBox, StreamHalfBox,
                     {.heading = heading});
}

// ---- ring gunner ---------------------------------------------------------------

constexpr int RingRadius = 25;
constexpr int ShotHalfBox = 3;
constexpr int LastTurnPicture = 9;

// The engine glow, under the gunner's picture, on the glow tick's 1, 4, 7, ...
void Glow(Enemy& gunner)
{
    StepEngineFlame(gunner.work12, gunner.x + 20, gunner.y - 40, 27);
}

void TurnPicture(Enemy& gunner)
{
    gunner.frame = std::min(gunner.frame + 1, LastTurnPicture);
}

void BrakeIn(Enemy& gunner)
{
    if (TickPast(gunner.work11, 2)) {
        gunner.work10 -= 1;
        if (gunner.work10 < 0) {
            gunner.work10 = 0;
            gunner.work12 = 0;
            gunner.phase = 1;
        }
    }
    gunner.x -= gunner.work10;
    Glow(gunner);
}

// Up to the full turn; the angle then starts again from 0.
void TurnToZero(Enemy& gunner)
{
    if (TurnPast359(gunner.work9, 2))
        gunner.phase = 2;
    if (TickPast(gunner.work11, 2))
        TurnPicture(gunner);
}

// The fire phase's timer and first shot heading are set on each picture step
// of this turn rather than at its end.
void TurnToAim(Enemy& gunner)
{
    gunner.work9 += 2;
    if (gunner.work9 > 35)
        gunner.phase = 3;
    if (TickPast(gunner.work11, 2)) {
        gunner.work10 = 0;
        gunner.work13 = 35;
        TurnPicture(gunner);
    }
}

// A shot every seventh frame, 14 degrees further round each time, while the
// picture turns back 14; the angle goes below 0 unwrapped and is drawn so.
// The sound only for a shot that found a slot.
void Fire(Enemy& gunner)
{
    if (TickPast(gunner.work12, 6)) {
        gunner.work9 -= 14;
        gunner.work13 = WrapHeading(gunner.work13 + 14);
        const int x = AlongHeadingX(gunner.x, gunner.work13, RingRadius);
        const int y = AlongHeadingY(gunner.y, gunner.work13, RingRadius);
        if (SpawnEnemyBullet(x, y, BulletVolley, ShotHalfBox, ShotHalfBox,
                             {.heading = gunner.work13}))
            gameState.soundRequest = SoundLaunch;
    }
    if (TickPast(gunner.work10, 50))
        gunner.phase = 4;
}

void Close(Enemy& gunner)
{
    if (TickPast(gunner.work11, 2) && RunPictureTo(gunner.frame, -1, 0))
        gunner.phase = 5;
}

// The glow tick goes on from the shot timer's last count.
void Leave(Enemy& gunner)
{
    if (TickPast(gunner.work11, 2))
        gunner.work10 = std::min(gunner.work10 + 1, 7);
    gunner.x -= gunner.work10;
    Glow(gunner);
    FreeWhenOutside(gunner, leftBound);
}

} // namespace

// work12 and work13 the velocity, work10 the swerved flag. Never removed at
// the top or bottom edge.
void StepSwervingDrifter(Enemy& rock)
{
    rock.x += rock.work12;
    rock.y += rock.work13;
    FreeWhenOutside(rock, leftBound);
    if (rock.x < SwerveLine && rock.work10 == 0) {
        // Any drift but 1 turns to 1.
        rock.work13 = rock.work13 == 1 ? -1 : 1;
        rock.work10 = 1;
        for (int spark = 0; spark < SwerveSparks; spark++)
            SpawnRandomSpark(rock.x, rock.y, SparkWhite, 10, 17, 8);
    }
    AdvancePicture(rock, 2, 17);
}

// work10 the picture tick; stream 1 slow shots on timer work11 and heading
// work12, stream 2 round ones on work13 and work14.
void StepSpiralShooter(Enemy& shooter)
{
    shooter.x -= 2;
    StepPicture(shooter.work10, 1, shooter.frame, 6);
    StepStream(shooter, shooter.work11, 50, shooter.work12, 162, BulletSlow);
    StepStream(shooter, shooter.work13, 19, shooter.work14, 50, BulletSlowRound);
    FreeWhenOutside(shooter, leftBound);
}

// phase 0 brake in, 1 and 2 turn, 3 fire, 4 close, 5 leave. work9 the picture's
// angle; work10 the speed, and the fire phase's timer; work11 the 3-frame tick;
// work12 the glow tick, and the shot timer; work13 the shot heading.
void StepRingGunner(Enemy& gunner)
{
    switch (gunner.phase) {
    case 0:
        BrakeIn(gunner);
        break;
    case 1:
        TurnToZero(gunner);
        break;
    case 2:
        TurnToAim(gunner);
        break;
    case 3:
        Fire(gunner);
        break;
    case 4:
        Close(gunner);
        break;
    case 5:
        Leave(gunner);
        break;
    default:
        break;
    }
}

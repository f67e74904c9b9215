// Enemies that cross the screen sideways firing aimed shots: the pass shooter
// with its one shot as it passes the ship, the looping shooters flying circles
// as they drift, and the wave shooters riding a tall vertical wave.
#include "play/enemies/crossing_shooters.h"
#include "common/enemy_motion.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

namespace {

constexpr int ShotHalfBox = 5;

// Removed past the far side of their crossing.
void FreePastFarSide(Enemy& shooter, bool rightwards)
{
    FreeWhenOutside(shooter, rightwards ? Bounds{.right = 690} : Bounds{.left = -50});
}

// The aim goes into work14 and stays there, unwrapped; the bullet's copy is
// wrapped.
void FireAtPlayer(Enemy& shooter, int kind)
{
    FireAimedShot(shooter, shooter.work14, kind, ShotHalfBox, ShotHalfBox);
}

// Past 100 the timer fires and starts again at -50: the first shot comes 101
// frames after the spawn, on screen or not, and the next ones every 151. True
// in the frames it fires, with the sound already asked for, so that the sound
// stands even when no bullet slot is free.
bool FireTimerDue(int32_t& timer)
{
    timer += 1;
    if (timer <= 100)
        return false;
    gameState.soundRequest = SoundShot;
    timer = -50;
    return true;
}

void FireNeedle(Enemy& shooter)
{
    FireAtPlayer(shooter, BulletNeedle);
}

} // namespace

// work10 is the signed speed (positive: leftwards), work11 the fired flag.
void StepPassShooter(Enemy& shooter)
{
    shooter.x -= shooter.work10;
    StepPicture(shooter.phase, 2, shooter.frame, 6);
    const bool leftwards = shooter.work10 > 0;
    const bool passed = leftwards ? shooter.x < player.x : shooter.x > player.x;
    if (passed && shooter.work11 == 0) {
        // Set even when the bullet finds no slot, kept on purpose: it never
        // tries again.
        shooter.work11 = 1;
        FireAtPlayer(shooter, BulletSlow);
    }
    FreePastFarSide(shooter, !leftwards);
}

// work9 is the circle's heading, work10 the fire timer, work11 the drift
// (0 leftwards). Circling as fast as it drifts, it stands almost still once a
// circle. The loop drifters fly it too, with a shot of their own.
void StepLoopingFlight(Enemy& shooter, ShotRoutine fire)
{
    const bool rightwards = shooter.work11 != 0;
    shooter.x = AlongHeadingX(shooter.x, shooter.work9, 3);
    shooter.x += rightwards ? 3 : -3;
    shooter.y = AlongHeadingY(shooter.y, shooter.work9, 3);
    shooter.work9 = WrapHeading(shooter.work9 + 5);
    LoopCount(shooter.frame, 0, 7);
    if (FireTimerDue(shooter.work10))
        fire(shooter);
    FreePastFarSide(shooter, rightwards);
}

void StepLoopingShooter(Enemy& shooter)
{
    StepLoopingFlight(shooter, FireNeedle);
}

// work12 is the wave's angle, work10 the picture tick, work11 the fire timer.
// Each new y is truncated toward zero, so swings toward y 0 outrun the ones
// away from it: kept on purpose, it is how the wave has always looked.
void StepWaveShooter(Enemy& shooter)
{
    shooter.x += shooter.type == WaveShooterLeft ? -2 : 2;
    shooter.y = AlongHeadingY(shooter.y, shooter.work12, 3);
    shooter.work12 = WrapHeading(shooter.work12 + 1);
    StepPicture(shooter.work10, 1, shooter.frame, 8);
    if (FireTimerDue(shooter.work11))
        FireAtPlayer(shooter, BulletNeedleFast);
    FreeWhenOutside(shooter, {.left = -320, .right = 960});
}

// One frame of the play scene. Every step draws as it goes, so the order of
// the steps is also the order in which things are painted.
#include "play/play.h"
#include "play/player/player.h"
#include "play/step_helpers.h"

namespace {

constexpr int LastLockFlash = 5;

void MovePlayer()
{
    if (player.flight != FlightControlled)
        FlyPlayerAuto();
    else if (gameState.lives >= 0)
        ControlPlayer();
}

// Locks last only while the sight is there to hold them.
void ReleaseLocksOutsideFormB()
{
    if (player.form == FormB)
        return;
    for (Enemy& enemy : enemies)
        ReleaseLock(enemy);
}

void DrawPlayerOrDeath()
{
    // A fatal hit sets the invincibility, so a dying ship always has some.
    if (player.invincibleTime == 0 || gameState.lives >= 0)
        DrawPlayer();
    else
        RunPlayerDeath();
}

} // namespace

void RunPlayFrame()
{
    MovePlayer();
    StepSpin();
    RecordPlayerPath();
    PlaceOptions();
    DrawOptions();
    UpdatePlayerShots();
    UpdateLockSight();
    UpdateHomingLasers();
    DrawLaserTrails();
    ReleaseLocksOutsideFormB();
    CountDownInvincibility();
    DrawPlayerOrDeath();
    // The rest runs also in the frame in which the death hands over to game over.
    StepScriptDivider();
    UpdateEnemies();
    UpdateEnemyBullets();
    LoopCount(gameState.lockFlash, 0, LastLockFlash);
    UpdateLaserImpacts();
    DrawLockSymbols();
}

// The new-game and next-stage resets, and the exit from play. Words they do
// not name keep their values.
#include "play/reset.h"

#include "common/records.h"
#include "play/play.h"
#include "play/player/player.h"

namespace {

void ClearLaserImpacts()
{
    for (LaserImpact& impact : laserImpacts)
        impact.active = 0;
}

void ClearCaptions()
{
    for (Caption& caption : captions)
        caption.life = 0;
}

// Both options parked at (at, at), off the screen.
void ParkOptions(int at)
{
    for (int i = 0; i < MaxOptions; i++) {
        player.optionX[i] = at;
        player.optionY[i] = at;
    }
}

void ClearObjectTables()
{
    for (PlayerShot& shot : playerShots)
        shot.active = 0;
    for (Enemy& enemy : enemies) {
        enemy.state = EnemyFree;
        ReleaseLock(enemy);
    }
    for (EnemyBullet& bullet : enemyBullets)
        bullet.active = 0;
    for (Effect& effect : effects)
        effect.active = 0;
    ClearCaptions();
    // A laser slot is free only with both words 0: a fading trail would keep it.
    for (HomingLaser& laser : homingLasers) {
        laser.active = 0;
        laser.pointCount = 0;
    }
    ClearLaserImpacts();
}

// What both resets write alike: the ship entering from the left at entryX, the
// play words, the paths and every table.
void ResetStagePlay(int entryX)
{
    player.form = FormB;
    player.flight = FlightEntering;
    player.frame = 0;
    player.animTick = 0;
    player.x = entryX;
    player.y = 240;
    player.spinMode = SpinNone;
    player.spinAngle = 0.0f;
    player.flightSpeed = 38;
    player.flightTimer = 76;
    player.optionAnim = 0;
    player.invincibleTime = 0;
    player.orbitAngle = 0;

    gameState.beamTime = 0;
    gameState.shotIdleTime = 0;
    gameState.sightPulse = 0;
    gameState.sightHalfW = 0;
    gameState.sightHalfH = 0;
    gameState.moveSpeed = 4;
    gameState.fireCycle = 0;
    gameState.transformLatch = 0;
    gameState.scriptDivider = 0;
    gameState.scriptWait = 0;
    gameState.scriptPos = 0;

    playerHitFlag = 0;

    playerPast[0] = {player.x, player.y};
    for (int i = 0; i < PlayerTrailLength - 1; i++)
        playerTrail[i] = {-100, 240};
    // Shifting after writing entry 0 leaves the new point in entries 0 and 1
    // and the old entries 1..5 in 2..6 until play pushes new points.
    for (int i = PlayerPastLength - 1; i > 0; i--)
        playerPast[i] = playerPast[i - 1];

    ParkOptions(-50);

    ClearObjectTables();
}

} // namespace

void ResetNewGame()
{
    gameState.stage = 1;
    gameState.score = 0;
    gameState.lives = mp3Music == 1 ? 3 : 2;
    player.optionCount = 0;
    ResetStagePlay(-1500);
}

void StartNextStage()
{
    gameState.stage += 1;
    gameState.scene = SceneToShipSelect;
    ResetStagePlay(-500);
    gameState.sceneTimer = 0;
}

void LeavePlayFor(int scene)
{
    player.x = -350;
    player.y = 240;
    ParkOptions(-200);
    gameState.buttonLatch = 1;
    gameState.scene = scene;
    gameState.sceneTimer = 0;
    gameState.idleTimer = 0;
    ClearLaserImpacts();
    ClearCaptions();
    gameState.replayEnd = 1;
}

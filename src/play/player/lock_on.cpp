// The first ship's lock-on sight in form B: a box ahead of the ship that locks
// every lockable enemy coming inside it, without a button; the launch of one
// homing laser per lock while a second-weapon button is held; and the symbols
// on locked enemies.
#include "common/asset_handles.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "play/player/player.h"
#include "play/step_helpers.h"

namespace {

// The sight's centre from the ship's.
constexpr int SightAhead = 170, SightAbove = 15;
constexpr int SmallSight = 15, WideSight = 100;
// The sight widens once the shot button has been left alone longer than this.
constexpr int WideSightIdle = 1000;
constexpr int LastSightPulse = 25;
// Sight 50_001, lock symbols 50_002 and 50_003.
constexpr int SightPicture = 0, SymbolPicture = 1, SymbolFlashPicture = 2;
constexpr int SymbolFlashFrames = 3;
// The growing square around a new lock is drawn while lockAge is below this.
constexpr int LockBoxEnd = 15;
constexpr int LockBoxGrowth = 3;
constexpr int LaunchFlashAhead = -50, LaunchFlashRadius = 20;
constexpr int LaserStartAhead = -20;

bool SightShown()
{
    return player.form == FormB && gameState.shipType == 0;
}

int SightX()
{
    return player.x + SightAhead;
}

int SightY()
{
    return player.y - SightAbove;
}

// The wide sight's outline shrinks by a pixel a side each frame and springs
// back every 26 frames.
void DrawWideSight()
{
    LoopCount(gameState.sightPulse, 0, LastSightPulse);
    const int reach = WideSight - gameState.sightPulse;
    DrawBox(SightX() - reach, SightY() - reach, SightX() + reach, SightY() + reach,
            MakeColor(155, 235, 255), 0);
}

bool Lockable(const Enemy& enemy)
{
    return enemy.state == EnemyAlive && enemy.lockPending == 0 && enemy.lockAge == 0 &&
           enemy.drawClass < FirstBlockingClass; // obstacles, pods and items never are
}

} // namespace

void UpdateLockSight()
{
    // Also during the entry and the death: the sight needs no control.
    if (!SightShown())
        return;
    const bool wide = gameState.shotIdleTime > WideSightIdle;
    gameState.sightHalfW = wide ? WideSight : SmallSight;
    gameState.sightHalfH = gameState.sightHalfW;
    if (wide)
        DrawWideSight();
    for (Enemy& enemy : enemies) {
        if (!Lockable(enemy) ||
            !BoxesOverlap(SightX(), SightY(), gameState.sightHalfW, gameState.sightHalfH, enemy.x,
                          enemy.y, enemy.halfW, enemy.halfH))
            continue;
        enemy.lockPending = 1;
        enemy.lockAge = 1;
        gameState.soundRequest = SoundLockOn;
    }
}

void LaunchHomingLasers()
{
    for (int slot = 0; slot < EnemyCount; slot++) {
        Enemy& enemy = enemies[slot];
        if (enemy.lockPending != 1 || enemy.state != EnemyAlive)
            continue;
        DrawCircle(player.x + LaunchFlashAhead, player.y, LaunchFlashRadius,
                   MakeColor(250, 250, 180), 1);
        // With every laser busy the lock waits for a later frame.
        HomingLaser* laser = FirstFreeSlot(homingLasers, HomingLaserInUse);
        if (!laser)
            continue;
        laser->headX = player.x + LaserStartAhead;
        laser->headY = player.y;
        laser->stepX = 0;
        laser->stepY = 0;
        // Pointing left: the laser leaves the ship backwards.
        laser->heading = LaunchPi;
        laser->age = 0;
        laser->active = 1;
        laser->targetX = enemy.x;
        laser->targetY = enemy.y;
        laser->targetSlot = slot;
        // lockAge runs on until the laser ends, so the enemy is not locked again.
        enemy.lockPending = 0;
        gameState.soundRequest = SoundLaserLaunch;
    }
}

void DrawLockSymbols()
{
    const int symbol = PictureAt(
        sprites50, gameState.lockFlash < SymbolFlashFrames ? SymbolFlashPicture : SymbolPicture);
    const unsigned int boxColour = MakeColor(255, 255, 13);
    for (Enemy& enemy : enemies) {
        if (enemy.state != EnemyAlive || enemy.lockAge <= 0)
            continue;
        DrawRotaGraph(enemy.x, enemy.y, 1.0, 0.0, symbol, 1, 0);
        enemy.lockAge += 1;
        if (enemy.lockAge < LockBoxEnd) {
            const int reach = LockBoxGrowth * enemy.lockAge;
            DrawBox(enemy.x + reach, enemy.y + reach, enemy.x - reach, enemy.y - reach, boxColour,
                    0);
        }
    }
    if (SightShown())
        DrawRotaGraph(SightX(), SightY(), 1.0, 0.0, PictureAt(sprites50, SightPicture), 1, 0);
}

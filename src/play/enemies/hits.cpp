// The last step of an alive enemy's turn: the player's shots, the laser
// impacts, the options and the ship's body, in this order, each taking hit
// points; the ship's body also hurts the ship.
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/enemies/enemies.h"
#include "play/player/player.h"

namespace {

// Shot kinds below the beam's are used up by a hit.
constexpr int FirstBeamShotKind = ShotBeamWide;

constexpr int ImpactReach = 25;
constexpr int BodyReach = 13;
constexpr int BodyDamage = 5;

bool Hittable(const Enemy& enemy)
{
    return enemy.state == EnemyAlive && enemy.drawClass < FirstItemClass;
}

// Takes the hit points and kills at 0; true when the enemy lives on.
bool Wound(Enemy& enemy, int damage)
{
    enemy.hp -= damage;
    if (enemy.hp < 1) {
        KillEnemy(enemy);
        return false;
    }
    return true;
}

void DrawHitFlash(const Enemy& enemy, const PlayerShot& shot)
{
    SetBlendMode(BlendAlpha, 200);
    const unsigned int colour = MakeColor(150, 200, 250);
    if (shot.kind < FirstBeamShotKind)
        DrawCircle(shot.x, shot.y, 25, colour, 1);
    else if (shot.kind == ShotBeamSpent)
        DrawCircle(enemy.x - enemy.halfW, shot.y, 25, colour, 1); // where the beam enters
    SetBlendMode(BlendNone, 0);
}

void HitEnemyWithShots(Enemy& enemy)
{
    for (PlayerShot& shot : playerShots) {
        if (enemy.state != EnemyAlive || shot.active != 1)
            continue;
        if (!BoxesOverlap(enemy.x, enemy.y, enemy.halfW, enemy.halfH, shot.x, shot.y, shot.halfW,
                          shot.halfH))
            continue;
        if (enemy.drawClass >= FirstItemClass)
            continue;
        if (shot.kind < FirstBeamShotKind)
            shot.active = 0;
        if (enemy.drawClass < FirstBlockingClass)
            gameState.score += shot.damage;
        gameState.soundRequest = SoundEnemyHit;
        if (Wound(enemy, shot.damage)) {
            DrawHitFlash(enemy, shot);
            SpawnRandomSpark(enemy.x, enemy.y, SparkBlue, 10, 15, 8);
        }
    }
}

// An impact is not used up: it bites every enemy it reaches, every frame.
void HitEnemyWithImpacts(Enemy& enemy)
{
    for (const LaserImpact& impact : laserImpacts) {
        if (!Hittable(enemy) || impact.active != 1)
            continue;
        if (!BoxesOverlap(enemy.x, enemy.y, enemy.halfW, enemy.halfH, impact.x, impact.y,
                          ImpactReach, ImpactReach))
            continue;
        if (enemy.drawClass < FirstBlockingClass)
            gameState.score += 1;
        if (Wound(enemy, 1))
            SpawnRandomSpark(impact.x, impact.y, SparkYellow, 10, 15, 6);
    }
}

// The options ram in every form and flight; off screen after game over, they
// still count.
void HitEnemyWithOptions(Enemy& enemy)
{
    for (int j = 0; j < OptionsOwned(); j++) {
        const int x = player.optionX[j];
        const int y = player.optionY[j];
        if (!Hittable(enemy) || !BoxesOverlap(enemy.x, enemy.y, enemy.halfW, enemy.halfH, x, y,
                                              OptionReach, OptionReach))
            continue;
        if (Wound(enemy, 1))
            SpawnRandomSpark(x, y, SparkYellow, 10, 15, 6);
    }
}

// The ship has touched the enemy: a life lost unless the ship is invincible or
// the enemy is an item.
void HitPlayer(const Enemy& enemy)
{
    if (player.invincibleTime >= 1 || enemy.drawClass >= FirstItemClass)
        return;
    LosePlayerLife(ContactSparkReach);
}

// The state is not looked at: an enemy killed earlier this frame (its box now
// 0 by 0) or freed by its own step still touches the ship. Kept on purpose.
void TouchPlayer(Enemy& enemy)
{
    if (!BoxesOverlap(enemy.x, enemy.y, enemy.halfW, enemy.halfH, player.x, player.y, BodyReach,
                      BodyReach))
        return;
    if (gameState.lives <= -1)
        return;
    // Items and indestructible enemies alike; an item dies here by being picked up.
    enemy.hp -= BodyDamage;
    if (enemy.hp < 1 && enemy.state == EnemyAlive)
        KillEnemy(enemy);
    HitPlayer(enemy);
}

} // namespace

void CollideEnemy(Enemy& enemy)
{
    HitEnemyWithShots(enemy);
    HitEnemyWithImpacts(enemy);
    HitEnemyWithOptions(enemy);
    TouchPlayer(enemy);
}

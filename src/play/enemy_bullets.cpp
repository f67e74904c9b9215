// The enemy bullets' pass: each live bullet in slot order moves and shows by
// its kind, leaves the screen, is swallowed by an option, hits the ship or
// breaks on a rock.
#include "play/enemy_bullets.h"

#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/play.h"
#include "play/player/player.h"

namespace {

constexpr int FieldLeft = -20, FieldRight = 660, FieldTop = -20, FieldBottom = 500;
constexpr int ShipReach = 17;

void RemoveOffScreen(EnemyBullet& bullet)
{
    if (bullet.x < FieldLeft || bullet.x > FieldRight || bullet.y < FieldTop ||
        bullet.y > FieldBottom)
        bullet.active = 0;
}

// One option at most swallows a bullet, and none while the ship is dying.
void AbsorbByOptions(EnemyBullet& bullet)
{
    for (int j = 0; j < OptionsOwned(); j++) {
        const int x = player.optionX[j];
        const int y = player.optionY[j];
        if (bullet.active != 1 || gameState.lives < 0 ||
            !BoxesOverlap(bullet.x, bullet.y, bullet.halfW, bullet.halfH, x, y, OptionReach,
                          OptionReach))
            continue;
        bullet.active = 0;
        gameState.score += 1;
        DrawCircle(x, y, 20, MakeColor(250, 250, 10), 1);
    }
}

// While the ship is dying a bullet over it just vanishes.
void HitPlayerWithBullet(EnemyBullet& bullet)
{
    if (bullet.active != 1 || player.invincibleTime != 0 ||
        !BoxesOverlap(bullet.x, bullet.y, bullet.halfW, bullet.halfH, player.x, player.y, ShipReach,
                      ShipReach))
        return;
    bullet.active = 0;
    if (gameState.lives >= 0)
        LosePlayerLife(BulletSparkReach);
}

// Looks at every rock whether or not the bullet is still live, so a bullet
// removed this frame still flashes on a rock, once per rock. Kept on purpose.
void BlockByObstacles(EnemyBullet& bullet)
{
    for (const Enemy& enemy : enemies) {
        if (enemy.state != EnemyAlive || enemy.drawClass != DrawObstacle ||
            !BoxesOverlap(enemy.x, enemy.y, enemy.halfW, enemy.halfH, bullet.x, bullet.y,
                          bullet.halfW, bullet.halfH))
            continue;
        bullet.active = 0;
        SetBlendMode(BlendAlpha, 200);
        DrawCircle(bullet.x, bullet.y, 15, MakeColor(250, 200, 100), 1);
        SetBlendMode(BlendNone, 0);
    }
}

} // namespace

void UpdateEnemyBullets()
{
    for (EnemyBullet& bullet : enemyBullets) {
        if (bullet.active != 1)
            continue;
        MoveEnemyBullet(bullet);
        RemoveOffScreen(bullet);
        AbsorbByOptions(bullet);
        HitPlayerWithBullet(bullet);
        BlockByObstacles(bullet);
    }
}

/*
 * Per-frame helpers for enemy steps: freeing an enemy once it is outside given bounds, a flame
 * drawn one frame in three, and enemy bullets laid out as lines, volleys and turning four-way
 * crosses.
 */
#include "play/step_helpers.h"

#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "platform/platform.h"

void FreeWhenOutside(Enemy& enemy, const Bounds& bounds)
{
    if (enemy.x < bounds.left || enemy.x > bounds.right || enemy.y < bounds.top ||
        enemy.y > bounds.bottom)
        enemy.state = EnemyFree;
}

bool StepEngineFlame(int32_t& tick, int x, int y, int radius)
{
    tick += 1;
    // After the increment, the flame draws when tick is 1, 4, 7 and so on; only those frames
    // return true.
    if (tick % 3 != 1)
        return false;
    DrawCircle(x, y, radius, MakeColor(250, 250, 10), 1);
    return true;
}

void SpawnBeamLine(int originX, int originY, int heading, int kind, int count, int spacing)
{
    // A preview only shows where the beam will be: it has no box.
    const int half = kind == BeamSegment ? 3 : 0;
    for (int k = 0; k < count; k++) {
        // Bullet k sits (k + 1) * spacing out, so none starts on the origin: spacing 10 and count
        // 3 give 10, 20 and 30.
        const float out = static_cast<float>((k + 1) * spacing);
        SpawnEnemyBullet(AlongHeadingX(originX, heading, out), AlongHeadingY(originY, heading, out),
                         kind, half, half, {.heading = heading});
    }
}

void FireDartVolley(int x, int y, const DartVolley& volley)
{
    SpawnEnemyBullet(x, y, volley.dartKind, volley.dartHalfW, volley.dartHalfH);
    // Start phases 0 and 6: the pair weaves in opposite phase.
    SpawnEnemyBullet(x, y, volley.zigzagKind, volley.zigzagHalf, volley.zigzagHalf, {.phase = 0});
    SpawnEnemyBullet(x, y, volley.zigzagKind, volley.zigzagHalf, volley.zigzagHalf, {.phase = 6});
    gameState.soundRequest = SoundVolley;
}

void FireSprayCross(int32_t& angle, int x, int y)
{
    // The cross turns 15 on each call, wrapped by WrapHeading, and then fires four bullets 90
    // apart from the new angle.
    angle = WrapHeading(angle + 15);
    gameState.soundRequest = SoundShot;
    for (int quarter = 0; quarter < 4; quarter++)
        SpawnEnemyBullet(x, y, BulletSpray, 2, 2, {.heading = angle + 90 * quarter});
}

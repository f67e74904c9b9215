/*
 * Fills the enemy and enemy-bullet tables. PlaceEnemy writes a new occupant into a given slot, and
 * SpawnChildEnemy pairs it with FirstFreeEnemy. SpawnEnemyBullet finds its own slot, writes the
 * words every bullet needs, then only those its kind reads. FireAimedShot works out a heading
 * toward the player, stores it in the caller's word and hands it to SpawnEnemyBullet.
 */
#include "common/enemy_spawning.h"

#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/records.h"

void PlaceEnemy(Enemy& slot, int x, int y, int frame, const EnemyConstants& constants,
                const WorkWords& work)
{
    slot.state = EnemyAlive;
    slot.lockPending = 0;
    slot.lockAge = 0;
    slot.x = x;
    slot.y = y;
    slot.frame = frame;
    slot.type = constants.type;
    slot.phase = 0;
    // Same order as WorkWords::word, so entry i lands in work(9+i): entry 0 in work9, entry 6 in
    // work15. An empty entry leaves that word as the slot's previous occupant left it.
    int32_t* const words[] = {&slot.work9,  &slot.work10, &slot.work11, &slot.work12,
                              &slot.work13, &slot.work14, &slot.work15};
    for (int i = 0; i < 7; i++) {
        if (work.word[i])
            *words[i] = *work.word[i];
    }
    slot.hp = constants.hp;
    slot.drawClass = constants.drawClass;
    slot.halfW = constants.halfW;
    slot.halfH = constants.halfH;
    slot.killScore = constants.killScore;
}

Enemy* FirstFreeEnemy()
{
    return FirstFreeSlot(enemies, EnemyInUse);
}

void SpawnChildEnemy(int x, int y, const EnemyConstants& constants, const WorkWords& work)
{
    if (Enemy* slot = FirstFreeEnemy())
        PlaceEnemy(*slot, x, y, 0, constants, work);
}

namespace {

bool MovesByHeading(int kind)
{
    switch (kind) {
    case BulletSlow:
    case BulletNeedleFast:
    case BulletNeedle:
    case BulletBig:
    case BulletSpray:
    case BulletSlowRound:
    case BulletVolley:
    case BulletFan:
    case BeamPreview:
    case BeamSegment:
        return true;
    default:
        return false;
    }
}

} // namespace

bool SpawnEnemyBullet(int x, int y, int kind, int halfW, int halfH, const BulletWords& words)
{
    EnemyBullet* slot = FirstFreeSlot(enemyBullets, EnemyBulletInUse);
    if (!slot)
        return false;
    EnemyBullet& bullet = *slot;
    bullet.active = 1;
    bullet.x = x;
    bullet.y = y;
    // A beam segment counts its age from -1.
    bullet.frame = kind == BeamSegment ? -1 : 0;
    bullet.kind = kind;
    bullet.halfW = halfW;
    bullet.halfH = halfH;
    // Only the heading kinds get a heading here; the other kinds keep the slot's old heading,
    // except BulletTurning, which is set to 0 just below.
    if (MovesByHeading(kind))
        bullet.heading = words.wrapHeading ? WrapHeading(words.heading) : words.heading;
    switch (kind) {
    case BulletTurning:
        bullet.heading = 0;
        bullet.spin = 0;
        break;
    case BulletNeedleFast:
    case BulletNeedle:
    case BulletSpray:
        bullet.spin = 0;
        break;
    case BulletZigzagLeft:
    case BulletZigzagRight:
        bullet.spin = words.phase;
        break;
    case BulletBoomerang:
        bullet.spin = -15;
        bullet.yStep = words.yStep;
        break;
    case BulletDartLeft:
    case BulletLaserLeft:
    case BulletLaserDown:
    case BulletLaserUp:
    case BulletDartRight:
        bullet.work10 = 0;
        break;
    default:
        break;
    }
    return true;
}

void FireAimedShot(const Enemy& enemy, int& aimWord, int kind, int halfW, int halfH, int offsetX,
                   int offsetY)
{
    // AngleDeg counts from the right and a heading from up, both counter-clockwise, so subtracting
    // 90 converts one to the other. Player straight right: angle 0, aim -90, and the default wrap
    // flies it at 269. Player straight below: angle 269, aim 179. The aim word is written even
    // when no bullet slot is free.
    aimWord = AngleDeg(enemy.x, enemy.y, player.x, player.y) - 90;
    SpawnEnemyBullet(enemy.x + offsetX, enemy.y + offsetY, kind, halfW, halfH,
                     {.heading = aimWord});
}

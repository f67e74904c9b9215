#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "common/trig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every word of every slot non-zero, so a word a spawn should leave alone shows.
template <typename T> void Scribble(T& table, uint8_t seed)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&table);
    for (size_t i = 0; i < sizeof table; i++)
        bytes[i] = static_cast<uint8_t>(seed + i * 5) | 1;
}

class Spawning : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        BuildTrigTables();
        Scribble(enemies, 3);
        Scribble(enemyBullets, 7);
        for (Enemy& enemy : enemies)
            enemy.state = EnemyAlive;
        for (EnemyBullet& bullet : enemyBullets)
            bullet.active = 1;
    }
};

// What a bullet spawn writes besides position, kind and box, by kind: the
// heading (wrapped unless the launch says not), the spin, the fall and work10.
TEST_F(Spawning, BulletWordsByKind)
{
    constexpr int Old = -7; // what the slot held
    struct Case {
        int kind;
        BulletWords words;
        int frame, heading, spin, yStep, work10;
    };
    const Case cases[] = {
        {BulletSlow, {.heading = -90}, 0, 269, Old, Old, Old},
        {BulletNeedleFast, {.heading = 360}, 0, 1, 0, Old, Old},
        {BulletNeedle, {.heading = 10}, 0, 10, 0, Old, Old},
        {BulletBig, {.heading = 400}, 0, 41, Old, Old, Old},
        {BulletSpray, {.heading = 370, .wrapHeading = false}, 0, 370, 0, Old, Old},
        {BulletSlowRound, {.heading = 5}, 0, 5, Old, Old, Old},
        {BulletVolley, {.heading = 6}, 0, 6, Old, Old, Old},
        {BulletFan, {.heading = 7}, 0, 7, Old, Old, Old},
        {BeamPreview, {.heading = 8}, 0, 8, Old, Old, Old},
        {BeamSegment, {.heading = -1}, -1, 358, Old, Old, Old},
        {BulletTurning, {.heading = 99}, 0, 0, 0, Old, Old},
        {BulletZigzagLeft, {.heading = 99, .phase = 6}, 0, Old, 6, Old, Old},
        {BulletZigzagRight, {.phase = 0}, 0, Old, 0, Old, Old},
        {BulletBoomerang, {.heading = 99, .yStep = -4}, 0, Old, -15, -4, Old},
        {BulletDartLeft, {.heading = 99}, 0, Old, Old, Old, 0},
        {BulletLaserLeft, {}, 0, Old, Old, Old, 0},
        {BulletLaserDown, {}, 0, Old, Old, Old, 0},
        {BulletLaserUp, {}, 0, Old, Old, Old, 0},
        {BulletDartRight, {}, 0, Old, Old, Old, 0},
        {BulletTurnedUp, {.heading = 99}, 0, Old, Old, Old, Old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemyBullet& slot = enemyBullets[4];
        slot = {0, Old, Old, Old, Old, Old, Old, Old, Old, Old, Old, Old};
        SpawnEnemyBullet(11, 22, c.kind, 5, 6, c.words);
        const EnemyBullet expected{1, 11,     22,      c.frame, c.kind,   5,
                                   6, c.spin, c.yStep, Old,     c.work10, c.heading};
        EXPECT_EQ(std::memcmp(&slot, &expected, sizeof slot), 0);
    }
}

// A volley meeting a nearly full table is cut short: each bullet scans from slot 0.
TEST_F(Spawning, VolleyIntoThreeFreeSlots)
{
    const int freeSlots[] = {2, 50, 100};
    for (int i : freeSlots)
        enemyBullets[i].active = 0;
    for (int shot = 0; shot < 5; shot++)
        SpawnEnemyBullet(300, 200 + shot, BulletSlow, 5, 5, {.heading = 90});
    EXPECT_EQ(enemyBullets[2].y, 200);
    EXPECT_EQ(enemyBullets[50].y, 201);
    EXPECT_EQ(enemyBullets[100].y, 202);
    for (const EnemyBullet& bullet : enemyBullets)
        EXPECT_EQ(bullet.active, 1);
}

// The aim word keeps the unwrapped heading; the bullet's copy is wrapped.
TEST_F(Spawning, AimedShotAtThePlayer)
{
    struct Case {
        int playerX, playerY, aim, heading;
    };
    const Case cases[] = {{500, 200, -90, 269}, // straight to the right
                          {100, 200, 89, 89},
                          {300, 400, 179, 179},
                          {300, 20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerX << "," << c.playerY);
        enemyBullets[9].active = 0;
        player.x = c.playerX;
        player.y = c.playerY;
        Enemy shooter{};
        shooter.x = 300;
        shooter.y = 200;
        shooter.work15 = 1234;
        FireAimedShot(shooter, shooter.work15, BulletSlow, 5, 5, -20, 4);
        EXPECT_EQ(shooter.work15, c.aim);
        EXPECT_EQ(enemyBullets[9].heading, c.heading);
        EXPECT_EQ(enemyBullets[9].x, 280);
        EXPECT_EQ(enemyBullets[9].y, 204);
        EXPECT_EQ(enemyBullets[9].kind, BulletSlow);
    }
}

// A child takes the lowest free slot (an exploding one is not free), writes
// the words of its template and leaves the others, explosion time included.
TEST_F(Spawning, ChildTakesTheLowestFreeSlot)
{
    enemies[3].state = EnemyExploding;
    enemies[5].state = EnemyFree;
    enemies[8].state = EnemyFree;
    Enemy expected = enemies[5];
    SpawnChildEnemy(40, 50, {ItemCapsule, 39, DrawItemBonus, 45, 45, 100}, {26});

    expected.state = EnemyAlive;
    expected.x = 40;
    expected.y = 50;
    expected.frame = 0;
    expected.type = ItemCapsule;
    expected.hp = 39;
    expected.drawClass = DrawItemBonus;
    expected.halfW = expected.halfH = 45;
    expected.killScore = 100;
    expected.phase = expected.lockPending = expected.lockAge = 0;
    expected.work9 = 26;
    EXPECT_EQ(std::memcmp(&enemies[5], &expected, sizeof expected), 0);
    EXPECT_EQ(enemies[3].state, EnemyExploding);
    EXPECT_EQ(enemies[8].state, EnemyFree);

    // A gap in the template leaves that word alone too.
    SpawnChildEnemy(0, 0, {BossDrone, 1, DrawSwooper, 1, 1, 1}, {1, std::nullopt, 3});
    EXPECT_EQ(enemies[8].work9, 1);
    EXPECT_NE(enemies[8].work10, 0);
    EXPECT_EQ(enemies[8].work11, 3);
}

TEST_F(Spawning, ChildDroppedWhenEverySlotIsTaken)
{
    enemies[59].state = EnemyExploding;
    uint8_t before[sizeof enemies];
    std::memcpy(before, enemies, sizeof enemies);
    SpawnChildEnemy(1, 2, {BossDrone, 1, 15, 1, 1, 1}, {0, 0, 0});
    EXPECT_EQ(std::memcmp(before, enemies, sizeof enemies), 0);
}

} // namespace

#include "common/asset_handles.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "common/trig.h"
#include "play/enemies/enemies.h"
#include "play/play.h"
#include "play/saved_steps.h"
#include "shell/headless_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps registered for the test's own types, taken out again afterwards.
class EnemyLoop : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        visits.clear();
        green = Picture("green.bmp", 8, 8, 0, 255, 0);
        std::fill(std::begin(sprites80), std::end(sprites80), green);
    }

    static Enemy& Alive(int slot, int type, int x = 100, int y = 100)
    {
        Enemy& enemy = enemies[slot];
        enemy = {};
        enemy.state = EnemyAlive;
        enemy.type = type;
        enemy.x = x;
        enemy.y = y;
        enemy.drawClass = 1000; // draws nothing unless a test says otherwise
        return enemy;
    }

    static void Visit(Enemy& enemy) { visits.push_back(static_cast<int>(&enemy - enemies)); }

    SavedEnemySteps savedSteps;
    int green = -1;
    static inline std::vector<int> visits;
};

// Only alive slots are stepped, in index order.
TEST_F(EnemyLoop, AliveSlotsInIndexOrder)
{
    enemySteps[CurlFlyer] = Visit;
    const int alive[] = {0, 7, 8, 33, 59};
    for (int slot : alive)
        Alive(slot, CurlFlyer);
    const int32_t others[][2] = {{1, EnemyExploding}, {2, 3}, {3, -1}, {58, EnemyExploding}};
    for (const auto& other : others) {
        Alive(other[0], CurlFlyer);
        enemies[other[0]].state = other[1];
    }
    UpdateEnemies();
    EXPECT_EQ(visits, std::vector<int>(std::begin(alive), std::end(alive)));
}

// Types without a case, and values outside the table, stand still.
TEST_F(EnemyLoop, TypesWithoutACaseStandStill)
{
    const int types[] = {0, 42, 45, LastEnemyType + 1, -1, 1 << 30, -(1 << 30)};
    for (int i = 0; i < 7; i++) {
        Enemy& enemy = Alive(i, types[i], 300 + i, 200);
        enemy.frame = 3;
    }
    for (int frame = 0; frame < 3; frame++)
        UpdateEnemies();
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(enemies[i].x, 300 + i) << types[i];
        EXPECT_EQ(enemies[i].y, 200);
        EXPECT_EQ(enemies[i].frame, 3);
        EXPECT_EQ(enemies[i].state, EnemyAlive);
    }
}

// An enemy whose step frees its slot is still drawn in that frame, at its
// last position, and is gone from the next.
TEST_F(EnemyLoop, SlotFreedByItsOwnStepIsDrawnOnce)
{
    enemySteps[CurlFlyer] = [](Enemy& enemy) {
        enemy.x += 50;
        enemy.state = EnemyFree;
    };
    Enemy& enemy = Alive(4, CurlFlyer, 200, 240);
    enemy.drawClass = DrawGunship;
    UpdateEnemies();
    EXPECT_EQ(enemy.state, EnemyFree);
    EXPECT_EQ(Pixel(250, 240), MakeColor(0, 255, 0));
    EXPECT_EQ(Pixel(200, 240), 0);
    ClearScreen();
    UpdateEnemies();
    EXPECT_EQ(Pixel(250, 240), 0);
}

// A child launched into a higher slot runs in the same frame, one launched
// into a lower slot from the next frame on.
TEST_F(EnemyLoop, ChildrenAboveRunThisFrameBelowNextFrame)
{
    enemySteps[Carrier] = [](Enemy& launcher) {
        if (launcher.work9 == 0)
            SpawnChildEnemy(launcher.x, launcher.y, {CarrierDart, 2, DrawDart, 20, 20, 10}, {});
        launcher.work9 = 1;
    };
    enemySteps[CarrierDart] = Visit;

    for (int slot = 0; slot <= 5; slot++)
        Alive(slot, BossDrone);
    Alive(5, Carrier);
    UpdateEnemies();
    EXPECT_EQ(enemies[6].type, CarrierDart);
    EXPECT_EQ(visits, std::vector<int>{6});

    visits.clear();
    enemies[6].state = EnemyFree;
    enemies[2].state = EnemyFree;
    enemies[5].work9 = 0;
    UpdateEnemies();
    EXPECT_EQ(enemies[2].type, CarrierDart);
    EXPECT_TRUE(visits.empty());
    UpdateEnemies();
    EXPECT_EQ(visits, std::vector<int>{2});
}

} // namespace

#include "common/asset_handles.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CarriersRocks = EnemyFamilyTest;

// The carrier crosses 2 pixels a frame, up from the bottom (code 12) or down
// from the top (13, 14), with a new picture every second frame, and is gone
// once past y -40 or 520: frame 276 for both.
TEST_F(CarriersRocks, ItemCarrierCrossesAndLeaves)
{
    struct Case {
        int code, startY, step, itemClass;
    };
    const Case cases[] = {
        {12, 510, -2, DrawItemOption},
        {13, -30, 2, DrawItemExtraLife},
        {14, -30, 2, DrawItemBonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        const Enemy& carrier = enemies[0];
        for (int frame = 1; frame <= 276; frame++) {
            const std::vector<DrawCall> draws = Frame();
            EXPECT_EQ(carrier.state, frame < 276 ? EnemyAlive : EnemyFree) << frame;
            EXPECT_EQ(carrier.x, 500);
            EXPECT_EQ(carrier.y, c.startY + c.step * frame) << frame;
            EXPECT_EQ(carrier.work13, c.itemClass);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].picture, PictureName(70, 7 + frame / 2 % 7)) << frame;
            EXPECT_EQ(draws[0].angle, 0.0);
        }
        EXPECT_EQ(carrier.y, c.step < 0 ? -42 : 522);
    }
}

// Any work11 but 0 moves the carrier up.
TEST_F(CarriersRocks, ItemCarrierDirectionWord)
{
    const int words[] = {0, 1, -1, 7};
    for (int word : words) {
        ResetTables();
        SpawnChildEnemy(300, 200, {ItemCarrier, 4, DrawItemCarrier, 28, 28, 10}, {{0}});
        enemies[0].work11 = word;
        UpdateEnemies();
        EXPECT_EQ(enemies[0].y, word == 0 ? 202 : 198) << word;
    }
}

// The released item drifts left 2 pixels a frame with a new picture every
// third frame and is lost past x -50.
TEST_F(CarriersRocks, ItemCapsuleDriftsOffToTheLeft)
{
    struct Case {
        int itemClass, firstPicture;
    };
    const Case cases[] = {{DrawItemOption, 8}, {DrawItemExtraLife, 1}, {DrawItemBonus, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemClass);
        ResetTables();
        // As a carrier's kill releases it.
        SpawnChildEnemy(100, 300, {ItemCapsule, 39, c.itemClass, 45, 45, 100}, {{26}});
        const Enemy& capsule = enemies[0];
        for (int frame = 1; frame <= 76; frame++) {
            const std::vector<DrawCall> draws = Frame();
            EXPECT_EQ(capsule.state, frame < 76 ? EnemyAlive : EnemyFree) << frame;
            EXPECT_EQ(capsule.x, 100 - 2 * frame);
            EXPECT_EQ(capsule.y, 300);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].picture, PictureName(65, c.firstPicture + frame / 3 % 7)) << frame;
        }
        EXPECT_EQ(capsule.x, -52);
    }
}

// Every rock of every code drifts by its velocity with a new picture every
// third frame through 18, and leaves only once past x -200, wherever its y is.
TEST_F(CarriersRocks, RocksDriftUntilFarLeft)
{
    const int codes[] = {25, 53, 54, 55, 57, 58, 59, 63, 64, 65, 66, 67, 68};
    for (int code : codes) {
        SCOPED_TRACE(code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(code));
        struct Start {
            int slot, x, y, frame;
        };
        std::vector<Start> rocks;
        for (int slot = 0; slot < EnemyCount; slot++) {
            const Enemy& enemy = enemies[slot];
            if (enemy.state == EnemyAlive && enemy.type == Drifter)
                rocks.push_back({slot, enemy.x, enemy.y, enemy.frame});
        }
        ASSERT_FALSE(rocks.empty());
        bool anyLeft = true;
        for (int frame = 1; anyLeft; frame++) {
            ASSERT_LE(frame, 2000);
            UpdateEnemies();
            anyLeft = false;
            for (const Start& start : rocks) {
                const Enemy& rock = enemies[start.slot];
                if (rock.type != Drifter)
                    continue;
                const int x = start.x + rock.work12 * frame;
                const int y = start.y + rock.work13 * frame;
                const bool gone = x < -200;
                const bool leftBefore = start.x + rock.work12 * (frame - 1) < -200;
                if (leftBefore)
                    continue;
                EXPECT_EQ(rock.x, x) << "slot " << start.slot << " frame " << frame;
                EXPECT_EQ(rock.y, y) << "slot " << start.slot << " frame " << frame;
                EXPECT_EQ(rock.frame, (start.frame + frame / 3) % 18) << frame;
                EXPECT_EQ(rock.state, gone ? EnemyFree : EnemyAlive)
                    << "slot " << start.slot << " frame " << frame;
                anyLeft |= !gone;
            }
        }
    }
}

// Worked flights: when a rock leaves and where it is then. A rock below or
// above the screen still holds its slot, so the script's wait for an empty
// field goes on waiting for it.
TEST_F(CarriersRocks, RockFlights)
{
    struct Case {
        int code, member, removedAt, x, y;
    };
    const Case cases[] = {
        {25, 0, 451, -202, 70},  {25, 1, 361, -203, 611}, {64, 3, 451, -203, -22},
        {66, 0, 301, -203, 199}, {68, 0, 526, -202, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " member " << c.member);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        for (int slot = 0; slot < EnemyCount; slot++) {
            if (slot != c.member)
                enemies[slot].state = EnemyFree;
        }
        const Enemy& rock = enemies[c.member];
        ASSERT_EQ(rock.type, Drifter);
        int removedAt = 0;
        for (int frame = 1; frame <= 1000 && removedAt == 0; frame++) {
            UpdateEnemies();
            if (rock.state == EnemyFree)
                removedAt = frame;
            else
                EXPECT_FALSE(RunStageCode(CodeWaitNoEnemy));
        }
        EXPECT_TRUE(RunStageCode(CodeWaitNoEnemy));
        EXPECT_EQ(removedAt, c.removedAt);
        EXPECT_EQ(rock.x, c.x);
        EXPECT_EQ(rock.y, c.y);
    }
}

// The four rock classes share one picture run at four scales, turned by the
// rock's fixed draw angle.
TEST_F(CarriersRocks, RockClassesDrawTheirScale)
{
    struct Case {
        int code;
        double scale;
    };
    const Case cases[] = {{53, 1.0}, {63, 0.5}, {66, 0.32}, {68, 2.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        const int angle = enemies[0].work9;
        for (int frame = 1; frame <= 3; frame++) {
            const std::vector<DrawCall> draws = Frame();
            ASSERT_FALSE(draws.empty());
            EXPECT_EQ(draws[0].picture, PictureName(150, 1 + frame / 3));
            EXPECT_DOUBLE_EQ(draws[0].scale, c.scale);
            EXPECT_FLOAT_EQ(static_cast<float>(draws[0].angle), angle * DrawRadiansPerDegree);
        }
        EXPECT_EQ(enemies[0].work9, angle);
    }
}

} // namespace

#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LoopDrifters = EnemyFamilyTest;

// A drifter straight into a slot: heading 0, timer 0, the drift given.
Enemy& PlaceDrifter(int slot, int type, int x, int y, int drift)
{
    Enemy& drifter = EnemyFamilyTest::PlaceAlive(slot, type, DrawLoopingShooter, x, y, 0, 0);
    drifter.work9 = 0;
    drifter.work10 = 0;
    drifter.work11 = drift;
    return drifter;
}

// The first member of each code, from heading 0: the circle's step is taken
// from where the drifter stands (truncated toward zero, so the other way left
// of the screen), the drift after it; the heading turns 5 degrees a frame.
TEST_F(LoopDrifters, FirstSteps)
{
    struct Case {
        int code;
        int path[3][3]; // x, y, heading after frames 1..3
    };
    const Case cases[] = {
        {85, {{677, 97, 5}, {673, 94, 10}, {669, 91, 15}}},
        {86, {{-37, 97, 5}, {-34, 94, 10}, {-31, 91, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        for (const auto& p : c.path) {
            Frame();
            EXPECT_EQ((std::vector<int>{enemies[0].x, enemies[0].y, enemies[0].work9}),
                      (std::vector<int>{p[0], p[1], p[2]}));
        }
    }
}

// Every member fires a pair in its 101st frame and every 151 frames after,
// asking for the shot sound each time: a fast needle and then a needle, both
// from where the drifter stands after the frame's move, on the one aim, the
// aim word unwrapped and the bullets' copy wrapped. A member that has left
// the screen fires no more.
TEST_F(LoopDrifters, NeedlePairs)
{
    struct Case {
        int code;
        std::vector<int> firing; // members firing in each pair frame, in slot order
    };
    const Case cases[] = {
        {85, {6, 4, 2}}, // each circle's truncated steps add to the drift leftwards
        {86, {6, 6, 3}}, // and take from it rightwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        player.x = 320;
        player.y = 240;
        std::vector<int> sounds, pairs, firing;
        std::vector<int> aliveBefore = {0, 1, 2, 3, 4, 5};
        int live = 0;
        Frames(420, [&](int frame) {
            if (gameState.soundRequest != 0) {
                EXPECT_EQ(gameState.soundRequest, SoundShot);
                sounds.push_back(frame);
            }
            if (LiveBullets() != live) {
                pairs.push_back(frame);
                firing.push_back(static_cast<int>(aliveBefore.size()));
                ASSERT_EQ(LiveBullets(), live + 2 * static_cast<int>(aliveBefore.size()));
                for (const int j : aliveBefore) {
                    SCOPED_TRACE(j);
                    const Enemy& drifter = enemies[j];
                    EXPECT_EQ(drifter.work10, -50);
                    const int aim = AngleDeg(drifter.x, drifter.y, player.x, player.y) - 90;
                    EXPECT_EQ(drifter.work14, aim);
                    const int heading = aim < 0 ? aim + 359 : aim;
                    EXPECT_EQ(Seen(enemyBullets[live++]),
                              (BulletSeen{BulletNeedleFast, drifter.x, drifter.y, 5, 5, 0, heading,
                                          0, Old}));
                    EXPECT_EQ(
                        Seen(enemyBullets[live++]),
                        (BulletSeen{BulletNeedle, drifter.x, drifter.y, 5, 5, 0, heading, 0, Old}));
                }
            }
            aliveBefore.clear();
            for (int j = 0; j < 6; j++) {
                if (enemies[j].state == EnemyAlive)
                    aliveBefore.push_back(j);
            }
        });
        EXPECT_EQ(pairs, (std::vector<int>{101, 252, 403}));
        EXPECT_EQ(sounds, pairs);
        EXPECT_EQ(firing, c.firing);
    }
}

// One aim for the pair; each needle takes the first free slot. With one slot
// free only the fast needle flies, with none neither; the sound stands and the
// timer starts again either way.
TEST_F(LoopDrifters, PairMeetingAFullTable)
{
    struct Case {
        int freeSlots;
        std::vector<int> kinds; // in the free slots, in order
    };
    const Case cases[] = {
        {0, {}},
        {1, {BulletNeedleFast}},
        {2, {BulletNeedleFast, BulletNeedle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSlots);
        ResetTables();
        FillBullets();
        const int freeSlots[] = {57, 93};
        for (int k = 0; k < c.freeSlots; k++)
            enemyBullets[freeSlots[k]].active = 0;
        Enemy& drifter = PlaceDrifter(4, LoopDrifterRight, 200, 243, 1);
        drifter.work10 = 100;
        player.x = 100; // straight to the left of where it stands after the move
        player.y = 240;
        Frame();
        EXPECT_EQ(gameState.soundRequest, SoundShot);
        EXPECT_EQ(drifter.work10, -50);
        EXPECT_EQ(drifter.work14, 89);
        std::vector<int> kinds;
        for (int k = 0; k < 2; k++) {
            const EnemyBullet& bullet = enemyBullets[freeSlots[k]];
            if (k < c.freeSlots && bullet.active) {
                kinds.push_back(bullet.kind);
                EXPECT_EQ(Seen(bullet), (BulletSeen{bullet.kind, 203, 240, 5, 5, 0, 89, 0, Old}));
            }
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

// Both needles fly the same heading and part only by their speeds: aimed
// straight left, each rises 1 px a frame (the heading's small upward part, truncated),
// the fast one 8 px to the left, the other 6.
TEST_F(LoopDrifters, PairPartsBySpeed)
{
    Enemy& drifter = PlaceDrifter(0, LoopDrifterLeft, 403, 243, 0);
    drifter.work10 = 100;
    player.x = 100;
    player.y = 240;
    Frame(); // the pair from (400, 240), heading 89
    for (int frame = 1; frame <= 20; frame++) {
        UpdateEnemyBullets();
        TakeDrawCalls();
        EXPECT_EQ(enemyBullets[0].x, 400 - 8 * frame);
        EXPECT_EQ(enemyBullets[1].x, 400 - 6 * frame);
        EXPECT_EQ(enemyBullets[0].y, 240 - frame);
        EXPECT_EQ(enemyBullets[1].y, 240 - frame);
    }
}

// The drift comes from work11, whatever the type: each drifter is removed only
// at the far side it drifts to, and drawn there once more, unturned, a new
// picture every frame.
TEST_F(LoopDrifters, DriftAndBoundsFollowWork11)
{
    struct Case {
        int type, drift, x;
        int nextX;
        bool freed;
    };
    const Case cases[] = {
        {LoopDrifterLeft, 0, 400, 397, false},  {LoopDrifterLeft, 1, 400, 403, false},
        {LoopDrifterRight, 0, 400, 397, false}, {LoopDrifterRight, 7, 400, 403, false},
        {LoopDrifterLeft, 0, -47, -50, false},  {LoopDrifterLeft, 0, -48, -51, true},
        {LoopDrifterRight, 0, -48, -51, true},  {LoopDrifterLeft, 1, 687, 690, false},
        {LoopDrifterLeft, 1, 688, 691, true},   {LoopDrifterRight, 1, -48, -45, false},
        {LoopDrifterRight, 1, 900, 903, true},  {LoopDrifterLeft, 0, 900, 897, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " drift " << c.drift << " at " << c.x);
        ResetTables();
        Enemy& drifter = PlaceDrifter(0, c.type, c.x, 243, c.drift);
        drifter.frame = 7;
        const std::vector<DrawCall> calls = Frame();
        EXPECT_EQ(drifter.x, c.nextX);
        EXPECT_EQ(drifter.y, 240);
        EXPECT_EQ(drifter.frame, 0);
        EXPECT_EQ(drifter.state, c.freed ? EnemyFree : EnemyAlive);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, PictureName(80, 23));
        EXPECT_EQ(calls[0].x, c.nextX);
        EXPECT_DOUBLE_EQ(calls[0].angle, 0.0);
    }
}

} // namespace

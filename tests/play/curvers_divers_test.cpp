#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using CurversDivers = EnemyFamilyTest;

// ---- slow curver ----------------------------------------------------------------

// The three curvers of code 81, each flown from its start to its end. The
// heading is never wrapped and the checked accessor would quietly read one
// outside 0..359 modulo 360, so it is checked before the move that opens each
// frame; it turns from 135, 138 and 141 to about 185. Each curver is removed
// in the frame it passes y 580, and fires in its 120th and 240th frames, from
// where it stands after that frame's move, at the ship in the centre.
TEST_F(CurversDivers, SlowCurversFromTheirCodeStayOnTheTables)
{
    struct Shot {
        int frame, x, y, aim;
    };
    struct Case {
        int freedFrame, endX, endY;
        int highestRead, endHeading; // the last heading read, the heading left
        Shot shots[2];
    };
    const Case cases[] = {
        {347, 85, 581, 184, 184, {{120, 342, 120, 169}, {240, 160, 360, -54}}},
        {321, 248, 582, 183, 183, {{120, 463, 173, 115}, {240, 302, 413, -6}}},
        {294, 397, 581, 182, 183, {{120, 570, 226, 93}, {240, 430, 466, 25}}},
    };
    ASSERT_TRUE(SpawnCode(81));
    int freedFrame[3] = {}, highest[3] = {};
    for (int frame = 1; frame <= 400 && AliveCount() > 0; frame++) {
        SCOPED_TRACE(frame);
        std::vector<BulletSeen> expected;
        for (int member = 0; member < 3; member++) {
            const Enemy& curver = enemies[member];
            if (curver.state != EnemyAlive)
                continue;
            ASSERT_GE(curver.work11, 0) << member;
            ASSERT_LE(curver.work11, 359) << member;
            highest[member] = std::max(highest[member], curver.work11);
            for (const Shot& shot : cases[member].shots) {
                if (shot.frame == frame) {
                    expected.push_back({BulletSlow, shot.x, shot.y, 5, 5, 0,
                                        shot.aim < 0 ? shot.aim + 359 : shot.aim, Old, Old});
                }
            }
        }
        Frame();
        EXPECT_EQ(gameState.soundRequest, 0);
        EXPECT_EQ(BulletsSeen(), expected);
        for (EnemyBullet& bullet : enemyBullets)
            bullet.active = 0;
        for (int member = 0; member < 3; member++) {
            const Enemy& curver = enemies[member];
            for (const Shot& shot : cases[member].shots) {
                if (shot.frame == frame) {
                    EXPECT_EQ(curver.work15, shot.aim) << member;
                }
            }
            if (curver.state == EnemyFree && freedFrame[member] == 0) {
                freedFrame[member] = frame;
                EXPECT_EQ(curver.x, cases[member].endX) << member;
                EXPECT_EQ(curver.y, cases[member].endY) << member;
                EXPECT_EQ(curver.work11, cases[member].endHeading) << member;
            }
        }
    }
    for (int member = 0; member < 3; member++) {
        EXPECT_EQ(freedFrame[member], cases[member].freedFrame) << member;
        EXPECT_EQ(highest[member], cases[member].highestRead) << member;
    }
}

// Every second frame a new picture of 80_031..80_037, drawn turned by the
// draw angle; the heading turns a degree on every seventh frame (not every
// sixth) and the draw angle the other way with it.
TEST_F(CurversDivers, SlowCurverTurnsEverySeventhFrame)
{
    ASSERT_TRUE(SpawnCode(81));
    enemies[1].state = EnemyFree;
    enemies[2].state = EnemyFree;
    const Enemy& curver = enemies[0];
    for (int frame = 1; frame <= 60; frame++) {
        SCOPED_TRACE(frame);
        const std::vector<DrawCall> calls = Frame();
        EXPECT_EQ(curver.work11, 135 + frame / 7);
        EXPECT_EQ(curver.work9, 315 - frame / 7);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, PictureName(80, 31 + frame / 2 % 7));
        EXPECT_EQ(calls[0].x, curver.x);
        EXPECT_EQ(calls[0].y, curver.y);
        EXPECT_DOUBLE_EQ(calls[0].angle, Turn(curver.work9));
    }
}

// ---- rings ----------------------------------------------------------------------

struct RingPoint {
    int member, frame, x, y;
};

// Runs a ring code until its members are gone, checking chosen points, the
// drawing of every member in every frame (100_114 turned 5 degrees more each
// frame, back to 0 after 355) and that all ten go in frame `lastFrame`.
void FlyRing(int code, int lastFrame, const std::vector<RingPoint>& points)
{
    ASSERT_TRUE(SpawnCode(code));
    for (int frame = 1; frame <= lastFrame; frame++) {
        SCOPED_TRACE(frame);
        const std::vector<DrawCall> calls = EnemyFamilyTest::Frame();
        ASSERT_EQ(calls.size(), 10u);
        for (int member = 0; member < 10; member++) {
            const Enemy& enemy = enemies[member];
            EXPECT_EQ(enemy.state, frame < lastFrame ? EnemyAlive : EnemyFree) << member;
            EXPECT_EQ(enemy.work14, 5 * (frame % 72)) << member;
            EXPECT_EQ(calls[member].picture, "100_114");
            EXPECT_EQ(calls[member].x, enemy.x);
            EXPECT_EQ(calls[member].y, enemy.y);
            EXPECT_DOUBLE_EQ(calls[member].scale, 1.0);
            EXPECT_DOUBLE_EQ(calls[member].angle, EnemyFamilyTest::Turn(enemy.work14));
        }
        for (const RingPoint& point : points) {
            if (point.frame == frame) {
                EXPECT_EQ(enemies[point.member].x, point.x) << point.member;
                EXPECT_EQ(enemies[point.member].y, point.y) << point.member;
            }
        }
    }
    EXPECT_EQ(EnemyFamilyTest::AliveCount(), 0);
}

// Code 82: each diver starts on its ring point (radius 0 in its first frame),
// circles its running centre on a growing radius, and is removed in its 156th
// frame, 230 px beyond the screen centre.
TEST_F(CurversDivers, SpiralDiversFromTheirCode)
{
    FlyRing(82, 156,
            {{0, 1, 320, 630},
             {0, 2, 320, 625},
             {0, 50, 278, 407},
             {0, 98, 356, 331},
             {0, 156, 277, -138},
             {2, 2, 687, 358},
             {2, 98, 417, 233},
             {2, 156, -53, 162},
             {5, 1, 320, -150},
             {5, 50, 361, 71},
             {5, 156, 365, 618},
             {7, 1, -50, 119},
             {7, 98, 221, 245},
             {7, 156, 692, 313},
             {9, 50, 186, 350},
             {9, 156, 505, -93}});
}

// The circle angle goes round 3 degrees a frame and comes back by 359: from
// 90, 357 is followed by 1.
TEST_F(CurversDivers, SpiralDiverCircleAngleWraps)
{
    ASSERT_TRUE(SpawnCode(82));
    std::vector<int> angles;
    for (int frame = 1; frame <= 91; frame++) {
        Frame();
        if (frame >= 88)
            angles.push_back(enemies[0].work11);
    }
    EXPECT_EQ(angles, (std::vector<int>{354, 357, 1, 4}));
    EXPECT_EQ(enemies[0].phase, 91);
}

// Codes 83 and 84: the members start at their own distances, so they arrive
// one after another, each flying straight through the centre at 4 px a
// frame; the one at 390 is over the centre between its 98th and 99th frames.
// Each is removed in its 391st frame wherever it is.
TEST_F(CurversDivers, CentreCrossersFromTheirCodes)
{
    FlyRing(83, 391,
            {{0, 1, 320, 830},
             {0, 2, 320, 826},
             {0, 391, 320, -730},
             {3, 1, 1080, -7},
             {3, 98, 711, 112},
             {6, 1, -273, -577},
             {6, 391, 643, 684},
             {8, 98, -404, 475}});
    ResetTables();
    FlyRing(84, 391,
            {{0, 1, 320, 630},
             {0, 98, 320, 242},
             {0, 99, 320, 238},
             {0, 391, 320, -930},
             {5, 1, 320, -700},
             {5, 391, 320, 860},
             {9, 1, -332, 1138},
             {9, 98, -104, 824}});
}

} // namespace

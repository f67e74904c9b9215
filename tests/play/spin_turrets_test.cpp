#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using SpinTurrets = EnemyFamilyTest;

// The heading of the spray after `heading`: 15 further, back by 359 past 359.
int NextSprayHeading(int heading)
{
    heading += 15;
    return heading > 359 ? heading - 359 : heading;
}

int WrappedOnce(int heading)
{
    return heading > 359 ? heading - 359 : heading;
}

// Each turret from its code: it comes to rest where and when it should,
// stands there through every phase up to leaving, sprays 46 times every third
// frame of its 140-frame spray phase (the sound with each, four bullets at
// right angles turning 15 degrees a spray, 345 followed by 1), and is freed
// off screen on the frame it passes its bound.
TEST_F(SpinTurrets, TimelinesFromTheirCodes)
{
    struct Case {
        int code;
        int restX, restY, restFrame;
        int firstSpray;
        int freedFrame, freedX;
    };
    const Case cases[] = {
        {50, 535, 138, 19, 82, 593, -104},
        {51, 475, 394, 22, 103, 604, -104},
        {52, 104, 60, 20, 80, 590, 743},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        const Enemy& turret = enemies[0];
        std::vector<int> sprayFrames, sprayHeadings;
        int restFrame = 0, freedFrame = 0, phase4Frame = 0;
        for (int frame = 1; frame <= 700 && freedFrame == 0; frame++) {
            const int phaseBefore = turret.phase;
            Frame();
            if (turret.phase == 1 && phaseBefore == 0) {
                restFrame = frame;
                EXPECT_EQ(turret.x, c.restX);
                EXPECT_EQ(turret.y, c.restY);
            }
            if (turret.phase == 4 && phaseBefore == 3)
                phase4Frame = frame + 1;
            if (turret.phase >= 1 && turret.phase <= 7) {
                EXPECT_EQ(turret.x, c.restX) << frame;
                EXPECT_EQ(turret.y, c.restY) << frame;
            }
            const std::vector<BulletSeen> bullets = BulletsSeen();
            if (gameState.soundRequest != 0) {
                EXPECT_EQ(gameState.soundRequest, SoundShot) << frame;
                sprayFrames.push_back(frame);
                ASSERT_EQ(bullets.size(), 4u) << frame;
                const int h = bullets[0].heading;
                sprayHeadings.push_back(h);
                for (int quarter = 0; quarter < 4; quarter++) {
                    EXPECT_EQ(bullets[quarter], (BulletSeen{BulletSpray, c.restX, c.restY, 2, 2, 0,
                                                            WrappedOnce(h + 90 * quarter), 0, Old}))
                        << frame;
                }
            } else {
                EXPECT_TRUE(bullets.empty()) << frame;
            }
            for (EnemyBullet& bullet : enemyBullets)
                bullet.active = 0;
            if (turret.state == EnemyFree) {
                freedFrame = frame;
                EXPECT_EQ(turret.x, c.freedX);
            }
        }
        EXPECT_EQ(restFrame, c.restFrame);
        EXPECT_EQ(phase4Frame, c.firstSpray - 2);
        EXPECT_EQ(freedFrame, c.freedFrame);
        std::vector<int> expectedFrames, expectedHeadings;
        int heading = 0;
        for (int spray = 0; spray < 46; spray++) {
            expectedFrames.push_back(c.firstSpray + 3 * spray);
            heading = NextSprayHeading(heading);
            expectedHeadings.push_back(heading);
        }
        EXPECT_EQ(sprayFrames, expectedFrames);
        EXPECT_EQ(sprayHeadings, expectedHeadings);
        EXPECT_EQ(sprayHeadings[22], 345);
        EXPECT_EQ(sprayHeadings[23], 1);
    }
}

// Code 50's turret through its phases: the picture step (0..8 while moving,
// opened to 18, up to 23 through the spin, back to 18, closed at 8) and the
// angle it is drawn at, which the spin leaves at 309, 257, 311 and 211 before
// it settles back at 0 a degree a frame.
TEST_F(SpinTurrets, PicturesAndAnglesThroughThePhases)
{
    ASSERT_TRUE(SpawnCode(50));
    const Enemy& turret = enemies[0];
    // frame, picture step, angle
    std::vector<std::array<int, 3>> seen;
    int phase = 0;
    for (int frame = 1; frame <= 480; frame++) {
        const std::vector<DrawCall> calls = Frame();
        for (EnemyBullet& bullet : enemyBullets)
            bullet.active = 0;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, PictureName(150, 20 + turret.frame)) << frame;
        EXPECT_DOUBLE_EQ(calls[0].angle, Turn(turret.work9)) << frame;
        if (turret.phase != phase)
            seen.push_back({frame, turret.frame, turret.work9});
        phase = turret.phase;
    }
    // The last frame of each phase from 0 to 7.
    EXPECT_EQ(seen, (std::vector<std::array<int, 3>>{{19, 7, 0},
                                                     {55, 18, 0},
                                                     {71, 18, 309},
                                                     {79, 23, 257},
                                                     {219, 23, 311},
                                                     {234, 18, 211},
                                                     {447, 18, 0},
                                                     {480, 8, 0}}));
}

// A spin step turns by half the speed, truncated, before the speed changes:
// speeds 0 and 1 turn by nothing; below 0 the angle comes back by 359.
TEST_F(SpinTurrets, SpinUpTurnsByHalfTheSpeed)
{
    Enemy& turret = PlaceAlive(4, SpinTurretDown, DrawSpinTurret, 400, 200, 18, 2);
    turret.work9 = 3;
    turret.work10 = 0;
    turret.work12 = 0;
    std::vector<int> angles;
    for (int frame = 1; frame <= 16; frame++) {
        Frame();
        angles.push_back(turret.work9);
    }
    EXPECT_EQ(angles, (std::vector<int>{3, 3, 2, 1, 358, 356, 353, 350, 346, 342, 337, 332, 327,
                                        322, 317, 312}));
    EXPECT_EQ(turret.phase, 3);
    EXPECT_EQ(turret.work12, 10);
}

// Settling: still on the first frame, then 1 degree a frame. The left-going
// turrets stop once below 0, at 0; the right-going one wraps below 0 and stops
// on 180.
TEST_F(SpinTurrets, SettleBackToTheStartAngle)
{
    struct Case {
        int type, startAngle, frames;
    };
    const Case cases[] = {
        {SpinTurretDown, 5, 7},    {SpinTurretUp, 0, 2},      {SpinTurretRight, 183, 4},
        {SpinTurretRight, 2, 182}, {SpinTurretRight, 180, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " from " << c.startAngle);
        ResetTables();
        Enemy& turret = PlaceAlive(0, c.type, DrawSpinTurret, 300, 200, 18, 6);
        turret.work9 = c.startAngle;
        turret.work10 = 5;
        turret.work12 = 0;
        int frames = 0;
        while (turret.phase == 6 && frames < 400) {
            Frame();
            frames++;
            if (frames == 1) {
                EXPECT_EQ(turret.work9, c.startAngle);
            }
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(turret.work9, c.type == SpinTurretRight ? 180 : 0);
        EXPECT_EQ(turret.work10, 0);
        EXPECT_EQ(turret.phase, 7);
    }
}

// A spray from heading 330: the turret turns 15 degrees back (below 0 by
// 359), the heading becomes 345 and the quarter at 615 comes back once, to
// 256. The sound stands when no bullet slot is free.
TEST_F(SpinTurrets, SprayWrapsEachHeadingOnce)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no free bullet slot" : "free slots");
        ResetTables();
        if (full)
            FillBullets();
        Enemy& turret = PlaceAlive(2, SpinTurretUp, DrawSpinTurret, 475, 394, 23, 4);
        turret.work9 = 10;
        turret.work10 = 0;
        turret.work11 = 2;
        turret.work12 = 330;
        Frame();
        EXPECT_EQ(gameState.soundRequest, SoundShot);
        EXPECT_EQ(turret.work9, 354);
        EXPECT_EQ(turret.work11, 0);
        EXPECT_EQ(turret.work12, 345);
        if (full) {
            EXPECT_EQ(LiveBullets(), EnemyBulletCount);
            continue;
        }
        std::vector<int> headings;
        for (const BulletSeen& bullet : BulletsSeen())
            headings.push_back(bullet.heading);
        EXPECT_EQ(headings, (std::vector<int>{345, 76, 166, 256}));
    }
}

// The last frame of the spray phase hands the spin-down its speed 20, and the
// spin-down turns by half of it at once.
TEST_F(SpinTurrets, SprayPhaseEnds)
{
    Enemy& turret = PlaceAlive(0, SpinTurretDown, DrawSpinTurret, 535, 138, 23, 4);
    turret.work9 = 100;
    turret.work10 = 139;
    turret.work11 = 0;
    turret.work12 = 45;
    Frame();
    EXPECT_EQ(turret.phase, 5);
    EXPECT_EQ(turret.work10, 0);
    EXPECT_EQ(turret.work12, 20);
    EXPECT_EQ(turret.work9, 85);
    EXPECT_EQ(gameState.soundRequest, 0);
    Frame();
    EXPECT_EQ(turret.work9, 75); // 20 / 2
    EXPECT_EQ(turret.work12, 19);
    EXPECT_EQ(turret.frame, 22);
}

} // namespace

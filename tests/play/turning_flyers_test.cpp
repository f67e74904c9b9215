#include "common/asset_handles.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TurningFlyers = EnemyFamilyTest;

// The spawning codes of the turning flyers, each sending one or two members
// into slots 0 and 1.
const int flyerCodes[] = {9, 10, 11, 22, 23, 24, 26, 27, 28, 29};

int Members(int code)
{
    return code == 28 || code == 29 ? 2 : 1;
}

// Every scripted start flown to its end. The tables are read with the heading
// at the move that opens each frame; the checked accessor would quietly read
// a heading outside 0..359 modulo 360, so the heading is checked before every
// frame's read instead. Each flyer must also leave by its own bounds.
TEST_F(TurningFlyers, HeadingsStayInRangeOnEveryScriptedStart)
{
    struct Flight {
        int code;
        int removedAt[2]; // frames of flight, the spawn frame being the first
        int endX[2], endY[2];
    };
    const Flight flights[] = {
        {9, {264}, {-62}, {474}},
        {10, {341}, {182}, {552}},
        {11, {234}, {264}, {-52}},
        {22, {329}, {-81}, {81}},
        {23, {364}, {722}, {404}},
        {24, {252}, {-81}, {74}},
        {26, {326}, {-53}, {354}},
        {27, {299}, {-52}, {294}},
        {28, {294, 308}, {-51, -52}, {440, 584}},
        {29, {274, 287}, {-52, -52}, {252, 408}},
    };
    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(flight.code));
        const int members = Members(flight.code);
        int removedAt[2] = {};
        for (int frame = 1; frame <= 1000 && AliveCount() > 0; frame++) {
            for (int slot = 0; slot < members; slot++) {
                const Enemy& flyer = enemies[slot];
                if (flyer.state != EnemyAlive)
                    continue;
                ASSERT_GE(flyer.work11, 0) << "frame " << frame;
                ASSERT_LE(flyer.work11, 359) << "frame " << frame;
            }
            UpdateEnemies();
            for (int slot = 0; slot < members; slot++) {
                if (enemies[slot].state == EnemyFree && removedAt[slot] == 0)
                    removedAt[slot] = frame;
            }
        }
        for (int slot = 0; slot < members; slot++) {
            EXPECT_EQ(removedAt[slot], flight.removedAt[slot]) << "member " << slot;
            EXPECT_EQ(enemies[slot].x, flight.endX[slot]) << "member " << slot;
            EXPECT_EQ(enemies[slot].y, flight.endY[slot]) << "member " << slot;
        }
    }
}

// The turning programs from the scripted starts: heading and draw angle after
// chosen frames of flight (the first member of each code).
TEST_F(TurningFlyers, TurningProgramsFromTheScriptedStarts)
{
    struct Point {
        int frame, heading, drawAngle;
    };
    struct Case {
        int code;
        std::vector<Point> points;
    };
    const Case cases[] = {
        // 7 degrees clockwise every 11 frames, one draw count per turn.
        {9, {{10, 270, 26}, {11, 263, 27}, {22, 256, 28}, {264, 102, 50}}},
        // 91 frames straight; turns on frames 3, 6 .. 75 of the next 76;
        // the first turn wraps 0 - 7 to 352.
        {10, {{93, 0, 13}, {94, 352, 14}, {97, 345, 15}, {166, 184, 38}, {300, 184, 38}}},
        {11, {{94, 171, 41}, {166, 3, 65}, {200, 3, 65}}},
        // 111 frames straight, then 46 frames of 2 degrees; the draw angle
        // turns the other way.
        {22, {{111, 0, 90}, {112, 2, 88}, {157, 92, -2}, {300, 92, -2}}},
        // The final heading is set from the frame after the turn; the picture
        // keeps the angle the turn left it at.
        {23, {{131, 180, 270}, {177, 272, 178}, {178, 270, 178}, {300, 270, 178}}},
        {24, {{21, 180, 270}, {22, 178, 272}, {67, 88, 362}, {68, 90, 362}}},
        {26, {{111, 180, 270}, {157, 88, 362}, {158, 90, 362}}},
        {28, {{81, 99, 351}, {147, 165, 285}, {193, 119, 331}, {280, 119, 331}}},
        // The draw angle falls below 0 in the first turn and stays there.
        {29, {{90, 90, 0}, {91, 91, -1}, {138, 91, -1}, {184, 137, -47}, {250, 137, -47}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        int frame = 0;
        for (const Point& point : c.points) {
            while (frame < point.frame) {
                UpdateEnemies();
                frame++;
            }
            EXPECT_EQ(enemies[0].work11, point.heading) << "frame " << frame;
            EXPECT_EQ(enemies[0].work9, point.drawAngle) << "frame " << frame;
        }
    }
}

// Shots: the frames of flight in which each member fires, one slow bullet
// from its position after the move, aimed at the ship; no sound.
TEST_F(TurningFlyers, AimedShotsOnTheFireTimer)
{
    struct Case {
        int code;
        std::vector<int> shots[2];
    };
    const Case cases[] = {
        {9, {{120}}}, // once: the timer runs on
        {10, {{120, 240}}},   {11, {{120}}},      {22, {{120, 240}}}, {23, {{120, 240, 360}}},
        {24, {{120, 240}}},   {26, {{140, 280}}}, {27, {{140, 280}}}, {28, {{150}, {150, 300}}},
        {29, {{150}, {150}}},
    };
    player.x = 250;
    player.y = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        std::vector<int> shots[2];
        for (int frame = 1; AliveCount() > 0; frame++) {
            ASSERT_LE(frame, 1000);
            gameState.soundRequest = 0;
            const size_t before = ActiveBullets().size();
            UpdateEnemies();
            const std::vector<const EnemyBullet*> bullets = ActiveBullets();
            EXPECT_EQ(gameState.soundRequest, 0);
            for (size_t i = before; i < bullets.size(); i++) {
                const EnemyBullet& bullet = *bullets[i];
                // Members fire in slot order; a member that fires alone is found by its place.
                int slot = 0;
                if (Members(c.code) == 2 && (bullet.x != enemies[0].x || bullet.y != enemies[0].y))
                    slot = 1;
                const Enemy& flyer = enemies[slot];
                shots[slot].push_back(frame);
                const int aim = c.code == 9 ? flyer.work14 : flyer.work15;
                EXPECT_EQ(aim, AngleDeg(flyer.x, flyer.y, player.x, player.y) - 90);
                EXPECT_EQ(bullet.x, flyer.x);
                EXPECT_EQ(bullet.y, flyer.y);
                EXPECT_EQ(bullet.kind, BulletSlow);
                EXPECT_EQ(bullet.frame, 0);
                EXPECT_EQ(bullet.halfW, 5);
                EXPECT_EQ(bullet.halfH, 5);
                EXPECT_EQ(bullet.heading, WrapHeading(aim));
            }
        }
        for (int slot = 0; slot < Members(c.code); slot++)
            EXPECT_EQ(shots[slot], c.shots[slot]) << "member " << slot;
    }
}

// The aim word keeps the unwrapped heading; only the bullet's copy is wrapped.
TEST_F(TurningFlyers, AimWordKeepsTheUnwrappedHeading)
{
    ASSERT_TRUE(SpawnCode(9));
    player.x = 320;
    player.y = 240;
    for (int frame = 1; frame <= 120; frame++)
        UpdateEnemies();
    // After 120 frames the curl flyer stands at (170, 241): the ship lies
    // right and one pixel up, screen angle 0.
    EXPECT_EQ(enemies[0].x, 170);
    EXPECT_EQ(enemies[0].y, 241);
    EXPECT_EQ(enemies[0].work14, -90);
    const std::vector<const EnemyBullet*> bullets = ActiveBullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->heading, 269);
    EXPECT_EQ(bullets[0]->x, 170);
    EXPECT_EQ(bullets[0]->y, 241);
}

Enemy& PlaceFlyer(int type, int x, int y, int heading)
{
    Enemy& flyer = enemies[0];
    flyer.state = EnemyAlive;
    flyer.type = type;
    flyer.x = x;
    flyer.y = y;
    flyer.work11 = heading;
    flyer.work9 = 0;
    flyer.work10 = 0;
    flyer.work12 = 0;
    flyer.work13 = 0;
    flyer.phase = 0;
    flyer.frame = 0;
    switch (type) {
    case CurlFlyer:
    case UTurnFlyer:
        flyer.drawClass = DrawFlyer;
        break;
    case ArcFlyer:
    case ArcFlyerRight:
    case QuickArcFlyerLeft:
        flyer.drawClass = DrawArcFlyer;
        break;
    default:
        flyer.drawClass = DrawCurveFlyer;
        break;
    }
    return flyer;
}

// Each type is removed only past its own bounds, by the position after the
// move (heading 0 moves 3 pixels up, 90 left, 270 right), and a bound is
// crossed only beyond its line.
TEST_F(TurningFlyers, EachTypeLeavesByItsOwnBounds)
{
    struct Case {
        int type, x, y, heading;
        bool removed;
    };
    const Case cases[] = {
        {CurlFlyer, -57, 240, 90, false}, // x -60
        {CurlFlyer, -58, 240, 90, true},  // x -61
        {CurlFlyer, 320, 523, 0, false},  // y 520
        {CurlFlyer, 320, 524, 0, true},   // y 521
        {CurlFlyer, 900, -500, 0, false}, // no right or top bound
        {UTurnFlyer, 320, 553, 0, false},
        {UTurnFlyer, 320, 554, 0, true},
        {UTurnFlyer, 320, -47, 0, false},
        {UTurnFlyer, 320, -48, 0, true},
        {UTurnFlyer, -900, 240, 90, false}, // no horizontal bound
        {UTurnFlyer, 1500, 240, 270, false},
        {ArcFlyer, 717, 240, 270, false},
        {ArcFlyer, 718, 240, 270, true},
        {ArcFlyer, -77, 240, 90, false},
        {ArcFlyer, -78, 240, 90, true},
        {ArcFlyer, 320, -900, 0, false}, // no vertical bound
        {ArcFlyer, 320, 1500, 0, false},
        {ArcFlyerRight, 718, 240, 270, true},
        {QuickArcFlyerLeft, -78, 240, 90, true},
        {ArcFlyerLeft, -47, 240, 90, false},
        {ArcFlyerLeft, -48, 240, 90, true},
        {ArcFlyerLeft, 1500, -900, 0, false}, // only the left bound
        {SCurveFlyer, -48, 240, 90, true},
        {SCurveFlyer, 1500, 1500, 0, false},
        {DoubleArcFlyer, -48, 240, 90, true},
        {DoubleArcFlyer, 1500, -900, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.x << "," << c.y);
        ResetTables();
        PlaceFlyer(c.type, c.x, c.y, c.heading);
        UpdateEnemies();
        EXPECT_EQ(enemies[0].state, c.removed ? EnemyFree : EnemyAlive);
    }
}

// A flyer that leaves in the frame its timer comes round still turns, fires
// that shot and is drawn once more where it left.
TEST_F(TurningFlyers, LeavingFlyerStillTurnsFiresAndIsDrawn)
{
    struct Case {
        int type, x, y, heading, interval;
        int endX, endY;
        int headingAfter; // the turning program runs in the leaving frame too
    };
    const Case cases[] = {
        {CurlFlyer, -58, 300, 90, 120, -61, 300, 83},
        {UTurnFlyer, 300, -48, 0, 120, 300, -51, 0},
        {ArcFlyer, 718, 300, 270, 120, 721, 300, 270},
        {ArcFlyerLeft, -48, 300, 90, 140, -51, 300, 90},
        {SCurveFlyer, -48, 300, 90, 150, -51, 300, 89},
        {DoubleArcFlyer, -48, 300, 90, 150, -51, 300, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ResetTables();
        Enemy& flyer = PlaceFlyer(c.type, c.x, c.y, c.heading);
        flyer.work10 = c.interval - 1;
        if (c.type == CurlFlyer)
            flyer.work12 = 10; // turns this frame
        const std::vector<DrawCall> draws = Frame();
        EXPECT_EQ(flyer.state, EnemyFree);
        EXPECT_EQ(flyer.x, c.endX);
        EXPECT_EQ(flyer.y, c.endY);
        EXPECT_EQ(flyer.work11, c.headingAfter);
        const std::vector<const EnemyBullet*> bullets = ActiveBullets();
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_EQ(bullets[0]->x, flyer.x);
        EXPECT_EQ(bullets[0]->y, flyer.y);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].x, flyer.x);
        EXPECT_EQ(draws[0].y, flyer.y);
    }
}

// With every bullet slot taken the shot is lost, but the timer starts again:
// the next shot comes one interval later.
TEST_F(TurningFlyers, ShotLostToAFullTableStillRestartsTheTimer)
{
    ASSERT_TRUE(SpawnCode(22));
    for (EnemyBullet& bullet : enemyBullets)
        bullet.active = 1;
    for (int frame = 1; frame <= 120; frame++)
        UpdateEnemies();
    EXPECT_EQ(enemies[0].work10, 0);
    for (EnemyBullet& bullet : enemyBullets)
        bullet.active = 0;
    for (int frame = 121; frame <= 240; frame++) {
        UpdateEnemies();
        EXPECT_EQ(ActiveBullets().size(), frame == 240 ? 1u : 0u) << frame;
    }
}

// The picture changes every second frame and runs through 6 pictures (7 for
// the arc flyers of the second stage), turned by the draw angle: 7 degrees per
// turn count for the curling and U-turning flyers, degrees for the others.
TEST_F(TurningFlyers, PictureStepsAndTurns)
{
    struct Case {
        int code;
        const char* prefix;
        int firstNumber, pictures, degreesPerUnit;
    };
    const Case cases[] = {
        {9, "70", 1, 6, 7},   {10, "70", 1, 6, 7}, {22, "80", 31, 7, 1}, {23, "80", 31, 7, 1},
        {24, "80", 31, 7, 1}, {26, "70", 1, 6, 1}, {28, "70", 1, 6, 1},  {29, "70", 1, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        for (int frame = 1; frame <= 200; frame++) {
            const std::vector<DrawCall> draws = Frame();
            ASSERT_EQ(draws.size(), static_cast<size_t>(Members(c.code)));
            char name[16];
            std::snprintf(name, sizeof name, "%s_%03d", c.prefix,
                          c.firstNumber + frame / 2 % c.pictures);
            EXPECT_EQ(draws[0].picture, name) << "frame " << frame;
            EXPECT_FLOAT_EQ(static_cast<float>(draws[0].angle),
                            static_cast<float>(enemies[0].work9 * c.degreesPerUnit) *
                                DrawRadiansPerDegree)
                << "frame " << frame;
        }
    }
}

// The double-arc flyer's negative draw angle turns its picture the other way.
TEST_F(TurningFlyers, NegativeDrawAngleTurnsThePictureBack)
{
    ASSERT_TRUE(SpawnCode(29));
    for (int frame = 1; frame < 184; frame++)
        Frame();
    const std::vector<DrawCall> draws = Frame();
    ASSERT_EQ(enemies[0].work9, -47);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(draws[0].angle), -47 * DrawRadiansPerDegree);
}

} // namespace

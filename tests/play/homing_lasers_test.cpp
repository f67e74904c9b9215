// Homing lasers in flight and their impacts: the first steps from the launch
// point, the whole-pixel steps, the end window, a target slot that is freed
// or filled again, a laser over its target point, the end off the area, the
// fading trail, and the impacts' life and drawing.
#include "common/trig.h"
#include "draws_fixture.h"
#include "play/player/player.h"
#include "play_fixture.h"
#include "weapons_fixture.h"

#include <cmath>
#include <vector>

namespace {

using HomingLaserTest = PlayTest;

TEST_F(HomingLaserTest, FirstStepFromTheLaunchPointTurnsTowardTheTarget)
{
    struct Case {
        const char* name;
        int targetX, targetY;
        int headX, headY, stepX, stepY;
        double pointAngle;
    };
    // Launched from a ship at (200, 240), the head starts at (180, 240)
    // flying left; the turn is 22 degrees times the sine of the angle to the
    // target, so a target behind turns it by next to nothing.
    const Case cases[] = {
        {"straight behind", 400, 240, 168, 240, -1189, 0, 3.141592653589793},
        {"straight above", 180, 100, 168, 235, -1103, -445, -2.7581198527040134},
        {"straight below", 180, 380, 168, 244, -1103, 445, 2.7581198527040134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        BuildTrigTables();
        Controlled(FormB, 200, 240);
        Enemy& enemy = StillEnemy(3, c.targetX, c.targetY, 10, 10);
        enemy.lockPending = 1;
        enemy.lockAge = 1;
        LaunchHomingLasers();
        UpdateHomingLasers();
        const HomingLaser& laser = homingLasers[0];
        EXPECT_EQ(laser.headX, c.headX);
        EXPECT_EQ(laser.headY, c.headY);
        EXPECT_EQ(laser.stepX, c.stepX);
        EXPECT_EQ(laser.stepY, c.stepY);
        EXPECT_EQ(laser.age, 1);
        ASSERT_EQ(laser.pointCount, 1);
        EXPECT_EQ(laser.trail[0].x, 180);
        EXPECT_EQ(laser.trail[0].y, 240);
        EXPECT_DOUBLE_EQ(laser.trail[0].angle, c.pointAngle);
        EXPECT_EQ(laser.trail[0].age, 0);
    }
}

TEST_F(HomingLaserTest, HeadKeepsNoFractionElevenPixelsForwardTwelveBack)
{
    struct Case {
        const char* name;
        double heading;
        int x, y;           // the head before
        int movedX, movedY; // after one step
    };
    const Case cases[] = {
        {"right", 0.0, 300, 200, 311, 200},
        {"down", LaunchPi / 2, 300, 200, 300, 211},
        {"left", LaunchPi, 300, 200, 288, 200},
        {"up", LaunchPi * 3 / 2, 300, 200, 300, 188},
        // Truncation goes toward zero, so left of the screen it is the other way about.
        {"left past x 0", LaunchPi, -10, 200, -21, 200},
        {"right past x 0", 0.0, -10, 200, 1, 200},
    };
    StillEnemy(0, 2000, 2000, 10, 10); // far away; the lasers fly straight
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomingLaser& laser = FlyingLaser(0, c.x, c.y, c.heading, 100, 0, 2000, 2000);
        laser.pointCount = 0;
        UpdateHomingLasers();
        EXPECT_EQ(laser.headX, c.movedX);
        EXPECT_EQ(laser.headY, c.movedY);
        EXPECT_EQ(laser.heading, c.heading); // no steering from age 100 on
        EXPECT_EQ(laser.age, 101);
        EXPECT_EQ(laser.trail[0].x, c.x);
        EXPECT_EQ(laser.trail[0].y, c.y);
    }
}

TEST_F(HomingLaserTest, EndsInsideTheShiftedWindowWithAnImpactAndReleasesItsTarget)
{
    struct Case {
        const char* name;
        int headX, headY;
        int enemyX, enemyY; // where the target is now; the laser last saw it at (400, 200)
        bool ends;
    };
    // Half box 20 x 15: the window is 390 < x < 430 and 195 < y < 225.
    const Case cases[] = {
        {"inside the left edge", 391, 196, 400, 200, true},
        {"on the left edge", 390, 210, 400, 200, false},
        {"inside the right edge", 429, 224, 400, 200, true},
        {"on the right edge", 430, 210, 400, 200, false},
        {"on the top edge", 400, 195, 400, 200, false},
        {"in the box but left of the window", 385, 200, 400, 200, false},
        {"below the box but in the window", 425, 220, 400, 200, true},
        {"the target moved away since", 400, 200, 600, 300, true},
        {"on the target's new place", 600, 300, 600, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        BuildTrigTables();
        Enemy& target = StillEnemy(5, c.enemyX, c.enemyY, 20, 15);
        target.lockAge = 30;
        HomingLaser& laser = FlyingLaser(2, c.headX, c.headY, 0.0, 100, 5, 400, 200);
        UpdateHomingLasers();
        EXPECT_EQ(laser.active, c.ends ? 0 : 1);
        EXPECT_EQ(target.lockAge, c.ends ? 0 : 30);
        EXPECT_EQ(laser.pointCount, c.ends ? 0 : 1); // an ending laser leaves no point
        ASSERT_EQ(ActiveImpacts(), c.ends ? 1 : 0);
        if (c.ends) {
            EXPECT_EQ(laserImpacts[0].x, c.headX);
            EXPECT_EQ(laserImpacts[0].y, c.headY);
            EXPECT_EQ(laserImpacts[0].age, 0);
        }
    }
}

TEST_F(HomingLaserTest, OverItsTargetPointALaserFliesOnUnturned)
{
    // The end window lies 10 px right of and below the target point, so a
    // head on the point stays outside it when the box is 10 or less, or 0
    // for an exploding target; the turn then has no direction.
    struct Case {
        const char* name;
        int32_t state;
        int half;
    };
    const Case cases[] = {
        {"exploding", EnemyExploding, 0},
        {"a small live target", EnemyAlive, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& target = StillEnemy(9, 400, 240, c.half, c.half);
        target.state = c.state;
        HomingLaser& laser = FlyingLaser(0, 400, 240, LaunchPi, 20, 9, 400, 240);
        laser.pointCount = 0;
        UpdateHomingLasers();
        EXPECT_EQ(laser.active, 1);
        EXPECT_EQ(laser.heading, LaunchPi);
        EXPECT_EQ(laser.headX, 388);
        EXPECT_EQ(laser.headY, 240);
        EXPECT_EQ(laser.stepX, -1189);
        EXPECT_EQ(laser.stepY, 0);
        EXPECT_EQ(laser.age, 21);
        EXPECT_EQ(ActiveImpacts(), 0);
    }
}

TEST_F(HomingLaserTest, ExplodingTargetIsCircledUntilAgeHundredThenLeftUntilItsSlotFrees)
{
    // A killed enemy keeps its slot with a box of 0 by 0.
    Enemy& target = StillEnemy(4, 300, 100, 0, 0);
    target.state = EnemyExploding;
    HomingLaser& laser = FlyingLaser(0, 180, 240, LaunchPi, 0, 4, 300, 100);
    for (int f = 1; f <= 100; f++) {
        UpdateHomingLasers();
        laser.pointCount = 0;
        ASSERT_EQ(laser.active, 1) << "frame " << f;
        if (f > 5) {
            EXPECT_LT(std::hypot(laser.headX - 300, laser.headY - 100), 200) << "frame " << f;
        }
    }
    const double heading = laser.heading;
    for (int f = 101; f <= 110; f++) {
        UpdateHomingLasers();
        laser.pointCount = 0;
        ASSERT_EQ(laser.active, 1);
        EXPECT_EQ(laser.heading, heading);
    }
    // Once the slot is free the laser ends wherever its head is.
    target.state = EnemyFree;
    const int x = laser.headX, y = laser.headY;
    UpdateHomingLasers();
    EXPECT_EQ(laser.active, 0);
    ASSERT_EQ(ActiveImpacts(), 1);
    EXPECT_EQ(laserImpacts[0].x, x);
    EXPECT_EQ(laserImpacts[0].y, y);
}

TEST_F(HomingLaserTest, FollowsTheSlotSoANewOccupantIsChased)
{
    StillEnemy(4, 500, 100, 10, 10).lockAge = 5;
    HomingLaser& laser = FlyingLaser(0, 300, 240, 0.0, 10, 4, 500, 100);
    UpdateHomingLasers();
    EXPECT_LT(laser.heading, 0.0); // up toward the first occupant
    // The slot is emptied and filled again before the laser looks.
    StillEnemy(4, 500, 400, 10, 10);
    laser.heading = 0.0;
    UpdateHomingLasers();
    EXPECT_EQ(laser.targetX, 500);
    EXPECT_EQ(laser.targetY, 400);
    EXPECT_GT(laser.heading, 0.0); // down toward the new one
}

TEST_F(HomingLaserTest, OffTheAreaEndsWithoutAnImpact)
{
    struct Case {
        const char* name;
        int x, y;
        double heading;
        bool ends;
    };
    const Case cases[] = {
        {"past the right bound", 1030, 240, 0.0, true},
        {"onto the right bound", 1029, 240, 0.0, false},
        {"past the left bound", -390, 240, LaunchPi, true},
        {"past the top bound", 300, -390, LaunchPi * 3 / 2, true},
        {"past the bottom bound", 300, 870, LaunchPi / 2, true},
        {"onto the bottom bound", 300, 869, LaunchPi / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        BuildTrigTables();
        Enemy& target = StillEnemy(1, 5000, 5000, 10, 10);
        target.lockAge = 12;
        HomingLaser& laser = FlyingLaser(3, c.x, c.y, c.heading, 100, 1, 5000, 5000);
        UpdateHomingLasers();
        EXPECT_EQ(laser.active, c.ends ? 0 : 1);
        EXPECT_EQ(target.lockAge, c.ends ? 0 : 12);
        EXPECT_EQ(laser.pointCount, 1); // the last step still leaves its point
        EXPECT_EQ(ActiveImpacts(), 0);
    }
}

TEST_F(HomingLaserTest, TrailFadesAndFreesTheSlotAfterItsLastPoint)
{
    // Ends at its target in frame 30 (the window is all of the screen) or
    // flies off the area in frame 30.
    struct Case {
        const char* name;
        bool atTarget;
        int freeAfter; // the frame after whose trails the slot is free
    };
    const Case cases[] = {{"at the target", true, 49}, {"off the area", false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        BuildTrigTables();
        Enemy& target = StillEnemy(0, 2000, 240, 10, 10);
        HomingLaser& laser = FlyingLaser(0, 711, 240, 0.0, 100, 0, 2000, 240);
        int endFrame = 0, freeFrame = 0, mostPoints = 0;
        for (int f = 1; f <= 60 && freeFrame == 0; f++) {
            if (f == 30 && c.atTarget) {
                target.halfW = 2000;
                target.halfH = 2000;
            }
            UpdateHomingLasers();
            mostPoints = std::max(mostPoints, laser.pointCount);
            if (laser.active == 0 && endFrame == 0)
                endFrame = f;
            DrawLaserTrails();
            EXPECT_LE(laser.pointCount, 20);
            if (!HomingLaserInUse(laser))
                freeFrame = f;
        }
        EXPECT_EQ(endFrame, 30);
        EXPECT_EQ(mostPoints, 21);
        // A launch comes before the trails in a frame, so a new laser gets
        // the slot 20 or 21 frames after the old one ended.
        EXPECT_EQ(freeFrame, c.freeAfter);
    }
}

TEST_F(HomingLaserTest, FullTrailTakesNoMorePoints)
{
    StillEnemy(0, 2000, 240, 10, 10);
    HomingLaser& laser = FlyingLaser(0, 300, 240, 0.0, 100, 0, 2000, 240);
    laser.pointCount = LaserTrailCapacity;
    UpdateHomingLasers();
    EXPECT_EQ(laser.pointCount, LaserTrailCapacity);
    EXPECT_EQ(laser.headX, 311);
    EXPECT_EQ(laser.active, 1);
}

// Words no play can produce, as a damaged snapshot could hold them: the laser
// never reads or writes outside the enemy table or its trail.
TEST_F(HomingLaserTest, WordsOutsideTheTablesStayInside)
{
    HomingLaser& lost = FlyingLaser(0, 300, 240, 0.0, 100, EnemyCount, 2000, 240);
    HomingLaser& negative = FlyingLaser(1, 300, 240, 0.0, 100, -1, 2000, 240);
    HomingLaser& counted = FlyingLaser(2, 300, 240, 0.0, 100, 0, 2000, 240);
    StillEnemy(0, 2000, 240, 10, 10);
    counted.pointCount = -5;
    UpdateHomingLasers();
    EXPECT_EQ(lost.active, 0);
    EXPECT_EQ(negative.active, 0);
    EXPECT_EQ(ActiveImpacts(), 2); // each ends as on a free slot
    EXPECT_EQ(counted.pointCount, -5);
    counted.pointCount = LaserTrailCapacity + 7;
    DrawLaserTrails();
    EXPECT_EQ(counted.pointCount, LaserTrailCapacity);
}

TEST_F(HomingLaserTest, ImpactTakesTheFirstFreeSlotAndNoneWhenFull)
{
    for (LaserImpact& impact : laserImpacts)
        impact = {1, 1, 2, 50};
    laserImpacts[7] = {-5, 0, -6, 70};
    laserImpacts[9].active = 0;
    SpawnLaserImpact(123, 45);
    EXPECT_EQ(laserImpacts[7].x, 123);
    EXPECT_EQ(laserImpacts[7].active, 1);
    EXPECT_EQ(laserImpacts[7].y, 45);
    EXPECT_EQ(laserImpacts[7].age, 0);
    EXPECT_EQ(laserImpacts[9].active, 0);
    // With none free a laser still ends at its target and releases it.
    laserImpacts[9].active = 1;
    Enemy& target = StillEnemy(2, 400, 200, 20, 20);
    target.lockAge = 8;
    HomingLaser& laser = FlyingLaser(0, 405, 205, 0.0, 50, 2, 400, 200);
    UpdateHomingLasers();
    EXPECT_EQ(laser.active, 0);
    EXPECT_EQ(target.lockAge, 0);
    EXPECT_EQ(ActiveImpacts(), LaserImpactCount);
    EXPECT_EQ(laserImpacts[9].x, 1);
}

// The impact a laser makes bites in the enemy pass of the same frame, before
// it is first drawn, and in every frame of its life after.
TEST_F(HomingLaserTest, ImpactHurtsFromItsFirstFrameForEightyOneFrames)
{
    gameState.shipType = 0;
    Controlled(FormB, 100, 400);
    Enemy& target = StillEnemy(6, 400, 200, 20, 20, DrawFlyer, 100);
    target.lockAge = 9;
    FlyingLaser(0, 405, 205, 0.0, 50, 6, 400, 200);
    Frame();
    ASSERT_EQ(ActiveImpacts(), 1);
    EXPECT_EQ(laserImpacts[0].age, 1); // aged after the enemies
    EXPECT_EQ(target.hp, 99);
    EXPECT_EQ(gameState.score, 1);
    EXPECT_EQ(target.lockAge, 0);
    Frames(100);
    EXPECT_EQ(ActiveImpacts(), 0);
    EXPECT_EQ(target.hp, 100 - 81);
}

// ---- drawing ------------------------------------------------------------------

using HomingLaserDraws = PlayDraws;

TEST_F(HomingLaserDraws, TrailPointsDrawnOldestFirstTheLastTimeTurnedBack)
{
    // An ended laser's trail is still drawn and aged.
    HomingLaser& laser = homingLasers[4];
    laser.active = 0;
    laser.pointCount = 3;
    laser.trail[0] = {100, 110, 0.5, 20};
    laser.trail[1] = {111, 112, 0.25, 19};
    laser.trail[2] = {122, 114, -1.0, 5};
    laser.trail[3] = {999, 999, 0.0, 20}; // beyond the count: not a point
    const std::vector<DrawCall> calls = Capture(DrawLaserTrails);
    ASSERT_EQ(calls.size(), 3u);
    const double angles[] = {0.5 + LaunchPi, 0.25, -1.0};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(calls[i].op, DrawOp::DrawRotaGraph);
        EXPECT_EQ(calls[i].picture, "Laser");
        EXPECT_EQ(calls[i].x, 100 + 11 * i);
        EXPECT_EQ(calls[i].y, 110 + 2 * i);
        EXPECT_EQ(calls[i].scale, 1.0);
        EXPECT_EQ(calls[i].angle, angles[i]);
    }
    ASSERT_EQ(laser.pointCount, 2);
    EXPECT_EQ(laser.trail[0].x, 111);
    EXPECT_EQ(laser.trail[0].age, 20);
    EXPECT_EQ(laser.trail[1].x, 122);
    EXPECT_EQ(laser.trail[1].age, 6);
}

TEST_F(HomingLaserDraws, ImpactFlashesForEightyOneFramesGrowingFrom18To29)
{
    SpawnLaserImpact(300, 200);
    int drawn = 0;
    for (int age = 0; age <= 80; age++) {
        SCOPED_TRACE(testing::Message() << "age " << age);
        ASSERT_EQ(laserImpacts[0].active, 1);
        const std::vector<DrawCall> calls = Capture(UpdateLaserImpacts);
        if (age % 6 == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        drawn++;
        ASSERT_EQ(calls.size(), 1u);
        const DrawCall& circle = calls[0];
        EXPECT_EQ(circle.op, DrawOp::DrawCircle);
        EXPECT_EQ(circle.x, 300);
        EXPECT_EQ(circle.y, 200);
        EXPECT_EQ(circle.radius, 18 + age / 7);
        EXPECT_EQ(circle.color, age % 6 <= 2 ? MakeColor(255, 255, 0) : MakeColor(255, 255, 255));
        EXPECT_EQ(circle.fill, 1);
        EXPECT_EQ(circle.blendMode, 1);
        EXPECT_EQ(circle.opacity, 250);
    }
    EXPECT_EQ(laserImpacts[0].active, 0);
    EXPECT_EQ(drawn, 67);
    EXPECT_EQ(SavePlatformState().blendMode, BlendNone); // opaque again after each circle
}

} // namespace

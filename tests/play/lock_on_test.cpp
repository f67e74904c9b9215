// The lock-on sight of the first ship in form B: what it locks and when, the
// wide sight after a long idle time, the launch of one laser per lock, locks
// waiting for a free laser, the release of every lock outside form B, and
// what the sight and the symbols draw.
#include "common/trig.h"
#include "draws_fixture.h"
#include "play/player/player.h"
#include "play_fixture.h"
#include "weapons_fixture.h"

#include <string>
#include <vector>

namespace {

// The ship stands at (200, 240), so the sight's centre is at (370, 225).
constexpr int ShipX = 200, ShipY = 240;
constexpr int SightX = 370, SightY = 225;

class LockOnTest : public PlayDraws {
  protected:
    void SetUp() override
    {
        PlayDraws::SetUp();
        gameState.shipType = 0;
        Controlled(FormB, ShipX, ShipY);
    }

    static int LaunchFlashes(const std::vector<DrawCall>& calls)
    {
        int flashes = 0;
        for (const DrawCall& call : calls) {
            if (call.op != DrawOp::DrawCircle)
                continue;
            flashes++;
            EXPECT_EQ(call.x, ShipX - 50);
            EXPECT_EQ(call.y, ShipY);
            EXPECT_EQ(call.radius, 20);
            EXPECT_EQ(call.color, MakeColor(250, 250, 180));
            EXPECT_EQ(call.fill, 1);
        }
        return flashes;
    }
};

TEST_F(LockOnTest, SightLocksWhatComesInsideItWithoutAButton)
{
    struct Case {
        const char* name;
        int dx, dy; // the enemy's centre from the sight's; its half box is 10 x 10
        int drawClass = 0;
        int32_t state = EnemyAlive;
        int lockAge = 0;
        bool locks = true;
    };
    const Case cases[] = {
        {"inside by a pixel on the right", 24, 0},
        {"touching the right edge", 25, 0, 0, EnemyAlive, 0, false},
        {"inside by a pixel above", 0, -24},
        {"touching the top edge", 0, -25, 0, EnemyAlive, 0, false},
        {"the last lockable class", 0, 0, 99},
        {"an obstacle", 0, 0, DrawObstacle, EnemyAlive, 0, false},
        {"an item", 0, 0, DrawItemOption, EnemyAlive, 0, false},
        {"exploding", 0, 0, 0, EnemyExploding, 0, false},
        {"its laser still flying", 0, 0, 0, EnemyAlive, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = StillEnemy(7, SightX + c.dx, SightY + c.dy, 10, 10, c.drawClass);
        enemy.state = c.state;
        enemy.lockAge = c.lockAge;
        Frame();
        EXPECT_EQ(enemy.lockPending, c.locks ? 1 : 0);
        // The symbols of the same frame count a live lock on from 1.
        const int age = c.lockAge > 0 ? c.lockAge + 1 : (c.locks ? 2 : 0);
        EXPECT_EQ(enemy.lockAge, c.state == EnemyAlive ? age : 0);
        EXPECT_EQ(gameState.soundRequest, c.locks ? SoundLockOn : 0);
        enemy.lockPending = 0;
        enemy.lockAge = 0;
    }
}

TEST_F(LockOnTest, OnlyTheFirstShipInFormBLocksAndInAnyFlight)
{
    struct Case {
        const char* name;
        int shipType;
        int32_t form, flight;
        int lives;
        bool locks;
    };
    const Case cases[] = {
        {"under control", 0, FormB, FlightControlled, 2, true},
        {"during the entry", 0, FormB, FlightEntering, 2, true},
        {"dying", 0, FormB, FlightControlled, -1, true},
        {"the second ship", 1, FormB, FlightControlled, 2, false},
        {"form A", 0, FormA, FlightControlled, 2, false},
        {"changing to B", 0, FormChangingToB, FlightControlled, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        BuildTrigTables();
        gameState.moveSpeed = 4;
        gameState.shipType = c.shipType;
        gameState.lives = c.lives;
        Controlled(c.form, ShipX, ShipY);
        player.flight = c.flight;
        player.flightTimer = 50; // an entry standing still
        Enemy& enemy = StillEnemy(3, SightX, SightY, 10, 10);
        Frame();
        EXPECT_EQ(enemy.lockPending, c.locks ? 1 : 0);
        EXPECT_EQ(player.x, ShipX); // the sight stood where the test put it
    }
}

TEST_F(LockOnTest, SightWidensAfterAThousandIdleFramesAndShrinksOnAShot)
{
    // 60 px right of the sight's centre: only the wide sight reaches it.
    Enemy& enemy = StillEnemy(4, SightX + 60, SightY, 10, 10);
    gameState.shotIdleTime = 0;
    Frames(1000);
    EXPECT_EQ(gameState.shotIdleTime, 1000);
    EXPECT_EQ(gameState.sightHalfW, 15);
    EXPECT_EQ(gameState.sightHalfH, 15);
    EXPECT_EQ(enemy.lockPending, 0);
    Frame();
    EXPECT_EQ(gameState.sightHalfW, 100);
    EXPECT_EQ(gameState.sightHalfH, 100);
    EXPECT_EQ(gameState.sightPulse, 1);
    EXPECT_EQ(enemy.lockPending, 1);
    // One frame with the shot button brings the small sight back.
    Frame(PadButton2);
    EXPECT_EQ(gameState.shotIdleTime, 0);
    EXPECT_EQ(gameState.sightHalfW, 15);
    EXPECT_EQ(gameState.sightPulse, 1); // kept for the next time it widens
}

TEST_F(LockOnTest, FormChangeReleasesEveryLockWhileLasersFlyOn)
{
    Enemy& pending = StillEnemy(5, 500, 100, 10, 10);
    pending.lockPending = 1;
    pending.lockAge = 4;
    Enemy& chased = StillEnemy(6, 500, 400, 10, 10);
    chased.lockAge = 9;
    HomingLaser& laser = FlyingLaser(0, 300, 300, 0.0, 10, 6, 500, 400);
    Frame(PadButton4);
    ASSERT_EQ(player.form, FormChangingToA);
    for (const Enemy& enemy : enemies) {
        EXPECT_EQ(enemy.lockPending, 0);
        EXPECT_EQ(enemy.lockAge, 0);
    }
    EXPECT_EQ(laser.active, 1);
    EXPECT_EQ(laser.pointCount, 1);
    // Nothing is locked again in the other forms, even inside where the sight was.
    StillEnemy(7, SightX, SightY, 10, 10);
    Frames(30);
    ASSERT_EQ(player.form, FormA);
    EXPECT_EQ(enemies[7].lockPending, 0);
    EXPECT_EQ(enemies[7].lockAge, 0);
}

// ---- the launch and what the sight draws ---------------------------------------

using LockOnDraws = LockOnTest;

TEST_F(LockOnDraws, LaunchGivesEachLockALaserLeavingTheShipBackwards)
{
    const int locked[] = {2, 5, 9};
    for (int slot : locked) {
        Enemy& enemy = StillEnemy(slot, 400 + slot, 100 + 10 * slot, 10, 10);
        enemy.lockPending = 1;
        enemy.lockAge = 4;
    }
    // Not launched: an exploding lock, and a lock whose laser flies.
    StillEnemy(3, 450, 300, 10, 10).state = EnemyExploding;
    enemies[3].lockPending = 1;
    StillEnemy(4, 450, 350, 10, 10).lockAge = 7;
    // A laser slot whose trail still fades is not free.
    homingLasers[0].pointCount = 3;
    homingLasers[1].trail[0].age = 12; // an old point beyond the count stays as it was

    EXPECT_EQ(LaunchFlashes(Capture(LaunchHomingLasers)), 3);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "laser " << i + 1);
        const HomingLaser& laser = homingLasers[i + 1];
        const Enemy& enemy = enemies[locked[i]];
        EXPECT_EQ(laser.active, 1);
        EXPECT_EQ(laser.headX, ShipX - 20);
        EXPECT_EQ(laser.headY, ShipY);
        EXPECT_EQ(laser.stepX, 0);
        EXPECT_EQ(laser.stepY, 0);
        EXPECT_EQ(laser.heading, LaunchPi);
        EXPECT_EQ(laser.age, 0);
        EXPECT_EQ(laser.targetSlot, locked[i]);
        EXPECT_EQ(laser.targetX, enemy.x);
        EXPECT_EQ(laser.targetY, enemy.y);
        EXPECT_EQ(laser.pointCount, 0);
        EXPECT_EQ(enemy.lockPending, 0);
        EXPECT_EQ(enemy.lockAge, 4); // it counts on while the laser flies
    }
    EXPECT_EQ(homingLasers[1].trail[0].age, 12);
    EXPECT_EQ(homingLasers[4].active, 0);
    EXPECT_EQ(enemies[3].lockPending, 1);
    EXPECT_EQ(gameState.soundRequest, SoundLaserLaunch);
}

TEST_F(LockOnDraws, WithEveryLaserBusyTheLocksWaitAndStillFlash)
{
    for (HomingLaser& laser : homingLasers)
        laser.active = 1;
    Enemy& enemy = StillEnemy(8, 500, 100, 10, 10);
    enemy.lockPending = 1;
    enemy.lockAge = 3;
    EXPECT_EQ(LaunchFlashes(Capture(LaunchHomingLasers)), 1);
    EXPECT_EQ(enemy.lockPending, 1);
    EXPECT_EQ(gameState.soundRequest, 0);

    // An ended laser whose trail still fades does not free its slot; one
    // whose trail is gone does.
    homingLasers[30].active = 0;
    homingLasers[30].pointCount = 2;
    homingLasers[57].active = 0;
    homingLasers[57].pointCount = 0;
    EXPECT_EQ(LaunchFlashes(Capture(LaunchHomingLasers)), 1);
    EXPECT_EQ(enemy.lockPending, 0);
    EXPECT_EQ(homingLasers[57].active, 1);
    EXPECT_EQ(homingLasers[57].targetSlot, 8);
    EXPECT_EQ(homingLasers[30].active, 0);
    EXPECT_EQ(gameState.soundRequest, SoundLaserLaunch);
}

TEST_F(LockOnDraws, HoldingTheButtonLaunchesEveryLockInOneFrame)
{
    for (int slot = 0; slot < 6; slot++)
        StillEnemy(slot, 360 + 4 * slot, 220, 10, 10);
    Frame(); // locked by the sight
    for (int32_t button : {PadButton1, PadButton3}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(LaunchFlashes(DrawnFrame(button)), 6);
        EXPECT_EQ(gameState.soundRequest, SoundLaserLaunch);
        EXPECT_EQ(std::count_if(std::begin(homingLasers), std::end(homingLasers), HomingLaserInUse),
                  6);
        // The locks hold until their lasers end: the next press launches none.
        EXPECT_EQ(LaunchFlashes(DrawnFrame(button)), 0);
        for (HomingLaser& laser : homingLasers) {
            laser.active = 0;
            laser.pointCount = 0;
        }
        for (Enemy& enemy : enemies) {
            enemy.lockPending = enemy.state == EnemyAlive ? 1 : 0;
            enemy.lockAge = enemy.lockPending;
        }
    }
}

TEST_F(LockOnDraws, LockSymbolFlashesAndItsSquareGrowsForThirteenFrames)
{
    gameState.shipType = 1; // no sight: only the symbols are drawn at the end
    Controlled(FormB, 100, 400);
    Enemy& enemy = StillEnemy(10, 400, 100, 10, 10);
    enemy.lockPending = 1;
    enemy.lockAge = 1;
    StillEnemy(11, 450, 150, 10, 10).lockAge = 1;
    enemies[11].state = EnemyExploding; // no symbol and no count
    gameState.lockFlash = 0;
    for (int f = 1; f <= 16; f++) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const std::vector<DrawCall> calls = Capture([] {
            gameState.lockFlash = (gameState.lockFlash + 1) % 6;
            DrawLockSymbols();
        });
        const int age = 1 + f;
        ASSERT_EQ(calls.size(), age < 15 ? 2u : 1u);
        // Three frames of each picture, 50_003 first.
        ExpectCentred(calls[0], f % 6 < 3 ? "50_003" : "50_002", 400, 100);
        if (age < 15) {
            EXPECT_EQ(calls[1].op, DrawOp::DrawBox);
            EXPECT_EQ(calls[1].x, 400 + 3 * age);
            EXPECT_EQ(calls[1].y, 100 + 3 * age);
            EXPECT_EQ(calls[1].x2, 400 - 3 * age);
            EXPECT_EQ(calls[1].y2, 100 - 3 * age);
            EXPECT_EQ(calls[1].color, MakeColor(255, 255, 13));
            EXPECT_EQ(calls[1].fill, 0);
        }
        EXPECT_EQ(enemy.lockAge, age);
    }
    EXPECT_EQ(enemies[11].lockAge, 1);
}

TEST_F(LockOnDraws, WideSightOutlinePulsesAndSpringsBack)
{
    gameState.shotIdleTime = 5000;
    gameState.sightPulse = 24;
    for (int pulse : {25, 0, 1}) {
        SCOPED_TRACE(pulse);
        const std::vector<DrawCall> calls = Capture(UpdateLockSight);
        ASSERT_EQ(calls.size(), 1u);
        const DrawCall& box = calls[0];
        EXPECT_EQ(box.op, DrawOp::DrawBox);
        EXPECT_EQ(box.x, SightX - 100 + pulse);
        EXPECT_EQ(box.y, SightY - 100 + pulse);
        EXPECT_EQ(box.x2, SightX + 100 - pulse);
        EXPECT_EQ(box.y2, SightY + 100 - pulse);
        EXPECT_EQ(box.color, MakeColor(155, 235, 255));
        EXPECT_EQ(box.fill, 0);
    }
    // The small sight draws no outline.
    gameState.shotIdleTime = 1000;
    EXPECT_TRUE(Capture(UpdateLockSight).empty());
}

TEST_F(LockOnDraws, PaintingOrderOfTheWeaponsInAFrame)
{
    gameState.shotIdleTime = 5000; // the wide sight
    Enemy& enemy = StillEnemy(0, 500, 100, 10, 10);
    enemy.lockAge = 3;
    HomingLaser& laser = FlyingLaser(0, 420, 300, 0.0, 120, 0, 500, 100);
    laser.pointCount = 1;
    laser.trail[0] = {408, 300, 0.0, 4};
    SpawnLaserImpact(600, 400);
    laserImpacts[0].age = 2;

    std::vector<std::string> order;
    for (const DrawCall& call : DrawnFrame()) {
        if (call.op == DrawOp::DrawRotaGraph)
            order.push_back(call.picture.substr(0, 3));
        else if (call.op == DrawOp::DrawBox)
            order.push_back(call.color == MakeColor(155, 235, 255) ? "wide sight" : "lock box");
        else if (call.op == DrawOp::DrawCircle)
            order.push_back("impact");
    }
    // The flying laser leaves its second point this frame.
    const std::vector<std::string> expected = {
        "wide sight", "Las", "Las", "100", "70_", "impact", "50_", "lock box", "50_",
    };
    EXPECT_EQ(order, expected);
}

} // namespace

#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HeavyGunships = EnemyFamilyTest;

std::string Event(int frame, const std::string& what)
{
    return std::to_string(frame) + " " + what;
}

std::string At(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// From each code's spawn: the phases begun, the turning shots (one frame each,
// 27 frames apart within a pair, from 40 px ahead of the centre and 10 above,
// with the fan sound), and the frame and place of removal: the diving one only
// past x -150 in its run to the left, the others past their height bounds.
TEST_F(HeavyGunships, FlightsFromTheirCodes)
{
    struct Case {
        int code;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {87,
         {Event(42, "phase 1"), Event(43, "shot 473,90"), Event(43, "phase 2"),
          Event(69, "phase 3"), Event(70, "shot 473,90"), Event(70, "phase 4"),
          Event(96, "phase 5"), Event(111, "phase 6"), Event(162, "phase 7"), Event(178, "phase 8"),
          Event(179, "shot 371,294"), Event(179, "phase 9"), Event(205, "phase 10"),
          Event(206, "shot 371,294"), Event(206, "phase 11"), Event(232, "phase 12"),
          Event(292, "freed -159,304")}},
        {88,
         {Event(42, "phase 1"), Event(43, "shot 373,390"), Event(43, "phase 2"),
          Event(69, "phase 3"), Event(70, "shot 373,390"), Event(70, "phase 4"),
          Event(96, "phase 5"), Event(111, "phase 6"), Event(157, "freed 229,584")}},
        {89,
         {Event(42, "phase 1"), Event(43, "shot 373,110"), Event(43, "phase 2"),
          Event(69, "phase 3"), Event(70, "shot 373,110"), Event(70, "phase 4"),
          Event(96, "phase 5"), Event(112, "phase 6"), Event(168, "freed 189,-104")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        const Enemy& gunship = enemies[0];
        std::vector<std::string> events;
        int phase = 0;
        int shots = 0;
        bool freed = false;
        Frames(320, [&](int frame) {
            if (freed)
                return;
            if (LiveBullets() != shots) {
                ASSERT_EQ(LiveBullets(), shots + 1);
                const EnemyBullet& shot = enemyBullets[shots++];
                EXPECT_EQ(Seen(shot),
                          (BulletSeen{BulletTurning, shot.x, shot.y, 5, 5, 0, 0, 0, Old}));
                EXPECT_EQ(gameState.soundRequest, SoundFan);
                events.push_back(Event(frame, "shot " + At(shot.x, shot.y)));
            } else {
                EXPECT_EQ(gameState.soundRequest, 0) << frame;
            }
            if (gunship.phase != phase)
                events.push_back(Event(frame, "phase " + std::to_string(gunship.phase)));
            phase = gunship.phase;
            if (gunship.state != EnemyAlive) {
                freed = true;
                events.push_back(Event(frame, "freed " + At(gunship.x, gunship.y)));
            }
        });
        EXPECT_EQ(events, c.events);
    }
}

// The entry from the codes' start speed 39: 39, 38, ..., 1, 0 px to the left,
// then two frames backing up by 1 and 2 px; 42 frames, 777 px in all.
TEST_F(HeavyGunships, EntryBacksUpAtItsEnd)
{
    ASSERT_TRUE(SpawnCode(89));
    const Enemy& gunship = enemies[0];
    std::vector<int> steps, expected;
    for (int speed = 39; speed >= -2; speed--)
        expected.push_back(speed);
    int lastX = gunship.x;
    while (gunship.phase == 0 && steps.size() < 50) {
        Frame();
        steps.push_back(lastX - gunship.x);
        lastX = gunship.x;
    }
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(gunship.x, 1190 - 777);
}

// The draw angle (work9) of each type, every run of equal frames taken once:
// the diving one tilts from 359 down to 314, dives, tilts back up to 359 and
// then 0; the rising one turns from 0 up to 48, the sinking one from 359 down
// to 314. Always picture 130_001, tinted, the brightness restored after it.
TEST_F(HeavyGunships, DrawAngles)
{
    struct Case {
        int code;
        std::vector<int> degrees;
    };
    std::vector<int> dive = {0}, up = {0}, down = {0};
    for (int degree = 359; degree >= 314; degree -= 3) {
        dive.push_back(degree);
        down.push_back(degree);
    }
    for (int degree = 317; degree <= 359; degree += 3)
        dive.push_back(degree);
    dive.push_back(0);
    for (int degree = 3; degree <= 48; degree += 3)
        up.push_back(degree);
    const Case cases[] = {{87, dive}, {89, up}, {88, down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        std::vector<double> angles;
        while (enemies[0].state == EnemyAlive) {
            const std::vector<DrawCall> calls = Frame();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].picture, PictureName(130, 1));
            EXPECT_EQ(calls[0].x, enemies[0].x);
            EXPECT_EQ(calls[0].y, enemies[0].y);
            EXPECT_EQ((std::vector<int>{calls[0].red, calls[0].green, calls[0].blue}),
                      (std::vector<int>{20, 255, 215}));
            if (angles.empty() || angles.back() != calls[0].angle)
                angles.push_back(calls[0].angle);
        }
        std::vector<double> expected;
        for (int degree : c.degrees)
            expected.push_back(Turn(degree));
        EXPECT_EQ(angles, expected);
        EnemyBullet& probe = enemyBullets[0];
        probe.active = 1;
        probe.kind = BulletSlow;
        probe.x = probe.y = 100;
        probe.frame = 0;
        probe.heading = 0;
        UpdateEnemyBullets();
        const std::vector<DrawCall> after = TakeDrawCalls();
        ASSERT_FALSE(after.empty());
        EXPECT_EQ((std::vector<int>{after[0].red, after[0].green, after[0].blue}),
                  (std::vector<int>{255, 255, 255}));
    }
}

// A shot takes the first free bullet slot and writes only its own words; with
// no slot free it is dropped. The fan sound stands and the gunship goes on to
// its pause either way.
TEST_F(HeavyGunships, ShotMeetingAFullTable)
{
    for (int freeSlots : {0, 1}) {
        SCOPED_TRACE(freeSlots);
        ResetTables();
        FillBullets();
        if (freeSlots == 1)
            enemyBullets[77].active = 0;
        Enemy& gunship = PlaceAlive(5, HeavyGunshipUp, DrawHeavyGunship, 400, 200, 0, 3);
        gunship.work9 = 0;
        gunship.work11 = 0;
        Frame();
        EXPECT_EQ(gameState.soundRequest, SoundFan);
        EXPECT_EQ(gunship.phase, 4);
        EXPECT_EQ((std::vector<int>{gunship.x, gunship.y}), (std::vector<int>{400, 200}));
        EXPECT_EQ(enemyBullets[77].active, 1);
        if (freeSlots == 1) {
            EXPECT_EQ(Seen(enemyBullets[77]),
                      (BulletSeen{BulletTurning, 360, 190, 5, 5, 0, 0, 0, Old}));
        } else {
            EXPECT_EQ(enemyBullets[77].kind, Old);
        }
    }
}

// Removal: the diving one only past x -150 in its leave (phase 12), whatever
// its height; the other two past y -100 or 580 in every phase, also one their
// lists do not reach. A removed gunship is drawn once more where it stopped.
TEST_F(HeavyGunships, WhereEachIsRemoved)
{
    struct Case {
        int type, phase, x, y, speed; // speed: work10 in the entry, work11 in the leave
        int nextX, nextY;
        bool freed;
    };
    const Case cases[] = {
        {HeavyGunshipDive, 0, -400, 900, 10, -410, 900, false},
        {HeavyGunshipDive, 6, 300, 700, 0, 298, 704, false},
        {HeavyGunshipDive, 12, 300, -300, 5, 295, -300, false},
        {HeavyGunshipDive, 12, -149, 240, 1, -150, 240, false},
        {HeavyGunshipDive, 12, -149, 240, 2, -151, 240, true},
        {HeavyGunshipUp, 0, 700, -100, 5, 695, -100, false},
        {HeavyGunshipUp, 0, 700, -101, 5, 695, -101, true},
        {HeavyGunshipUp, 6, 300, -96, 0, 296, -100, false},
        {HeavyGunshipUp, 6, 300, -97, 0, 296, -101, true},
        {HeavyGunshipUp, 9, 300, 200, 0, 300, 200, false},
        {HeavyGunshipUp, 9, 300, 581, 0, 300, 581, true},
        {HeavyGunshipDown, 2, 400, 580, 0, 400, 580, false},
        {HeavyGunshipDown, 2, 400, 581, 0, 400, 581, true},
        {HeavyGunshipDown, 6, 300, 577, 0, 296, 581, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << " phase " << c.phase << " at " << c.x << "," << c.y);
        ResetTables();
        Enemy& gunship = PlaceAlive(0, c.type, DrawHeavyGunship, c.x, c.y, 0, c.phase);
        gunship.work9 = 0;
        gunship.work10 = c.speed;
        gunship.work11 = c.phase == 12 ? c.speed : 0;
        gunship.work12 = 0;
        const std::vector<DrawCall> calls = Frame();
        EXPECT_EQ((std::vector<int>{gunship.x, gunship.y}), (std::vector<int>{c.nextX, c.nextY}));
        EXPECT_EQ(gunship.state, c.freed ? EnemyFree : EnemyAlive);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].x, c.nextX);
        EXPECT_EQ(calls[0].y, c.nextY);
    }
}

// The leave speed starts at 0 and grows by 1 every third frame.
TEST_F(HeavyGunships, LeaveSpeedsUp)
{
    Enemy& gunship = PlaceAlive(0, HeavyGunshipDive, DrawHeavyGunship, 400, 300, 0, 12);
    gunship.work11 = 0;
    gunship.work12 = 0;
    std::vector<int> steps;
    for (int frame = 1; frame <= 13; frame++) {
        const int lastX = gunship.x;
        Frame();
        steps.push_back(lastX - gunship.x);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4}));
}

// With the bullets' own pass: a shot flies left 8 px a frame, and once past the
// ship's x turns toward the ship's side, up or down, for good.
TEST_F(HeavyGunships, ShotsTurnTowardTheShip)
{
    struct Case {
        int code, shipY;
        int turnedKind, turnFrame;
    };
    const Case cases[] = {
        {88, 200, BulletTurnedUp, 64},   // shot at y 390, the ship above it
        {89, 300, BulletTurnedDown, 64}, // shot at y 110, the ship below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        player.x = 200;
        player.y = c.shipY;
        const EnemyBullet& shot = enemyBullets[0];
        int turnedAt = 0;
        for (int frame = 1; frame <= 80; frame++) {
            Frame();
            UpdateEnemyBullets();
            TakeDrawCalls();
            if (frame < 43 || !shot.active)
                continue;
            if (turnedAt == 0 && shot.kind != BulletTurning)
                turnedAt = frame;
            EXPECT_EQ(shot.kind, turnedAt == 0 ? BulletTurning : c.turnedKind) << frame;
        }
        EXPECT_EQ(turnedAt, c.turnFrame);
    }
}

} // namespace

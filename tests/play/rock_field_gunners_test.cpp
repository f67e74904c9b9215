#include "common/effects.h"
#include "common/enemy_sets.h"
#include "platform/platform.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using RockFieldGunners = EnemyFamilyTest;

// ---- swerving rock ---------------------------------------------------------------

// Code 56: each rock turns its vertical drift round on the first frame it is
// left of x 395 (1 becomes -1, -1 becomes 1), throwing 20 white sparks, and
// only once. The first drifts off the top and is still kept there: it is
// freed only past x -100.
TEST_F(RockFieldGunners, SwervingRocksFromTheirCode)
{
    struct Case {
        int slot, startY, vx, vy, swerveFrame, swerveX, swerveY, freedFrame, freedY;
    };
    const Case cases[] = {
        {0, 30, -2, 1, 153, 394, 183, 401, -65},
        {1, 410, -4, -1, 152, 392, 258, 276, 382},
    };
    ASSERT_TRUE(SpawnCode(56));
    const int startX[] = {700, 1000};
    int freed[2] = {};
    for (int frame = 1; frame <= 401; frame++) {
        Frame();
        for (const Case& c : cases) {
            const Enemy& rock = enemies[c.slot];
            if (freed[c.slot] != 0)
                continue;
            SCOPED_TRACE(testing::Message() << "rock " << c.slot << " frame " << frame);
            const int x = startX[c.slot] + c.vx * frame;
            const int y = frame < c.swerveFrame ? c.startY + c.vy * frame
                                                : c.swerveY - c.vy * (frame - c.swerveFrame);
            EXPECT_EQ(rock.x, x);
            EXPECT_EQ(rock.y, y);
            EXPECT_EQ(rock.work13, frame < c.swerveFrame ? c.vy : -c.vy);
            EXPECT_EQ(rock.work10, frame < c.swerveFrame ? 0 : 1);
            if (frame == c.swerveFrame) {
                EXPECT_EQ(rock.x, c.swerveX);
            }
            if (rock.state == EnemyFree) {
                freed[c.slot] = frame;
                EXPECT_EQ(rock.y, c.freedY);
            }
        }
    }
    EXPECT_EQ(freed[0], cases[0].freedFrame);
    EXPECT_EQ(freed[1], cases[1].freedFrame);
    int sparks = 0;
    for (const Effect& effect : effects)
        sparks += effect.active != 0;
    EXPECT_EQ(sparks, 40);
}

// The 20 sparks of a swerve stand at the rock's new position, each with its
// life, dx and dy drawn in that order: rand(17) + 10, rand(16) - 8,
// rand(16) - 8. Their flicker phase stays the slot's old one.
TEST_F(RockFieldGunners, SwerveSparks)
{
    Enemy& rock = PlaceAlive(3, SwervingDrifter, DrawObstacle, 397, 200, 0, 0);
    rock.work10 = 0;
    rock.work12 = -3;
    rock.work13 = 1;
    const std::vector<int> numbers = NextRandoms({17, 16, 16}, 20);
    Frame();
    for (int spark = 0; spark < 20; spark++) {
        SCOPED_TRACE(spark);
        const Effect& effect = effects[spark];
        EXPECT_EQ(effect.active, 1);
        EXPECT_EQ(effect.kind, SparkWhite);
        EXPECT_EQ(effect.x, 394);
        EXPECT_EQ(effect.y, 201);
        EXPECT_EQ(effect.life, numbers[3 * spark] + 10);
        EXPECT_EQ(effect.dx, numbers[3 * spark + 1] - 8);
        EXPECT_EQ(effect.dy, numbers[3 * spark + 2] - 8);
        EXPECT_EQ(effect.frame, Old);
    }
    EXPECT_EQ(effects[20].active, 0);
}

// Any drift but 1 swerves to 1; a rock already left of the line swerves on its
// first frame, and a rock that has swerved never swerves again.
TEST_F(RockFieldGunners, SwerveDirections)
{
    struct Case {
        int x, vy, swerved, vyAfter;
    };
    const Case cases[] = {
        {500, 1, 0, 1},   // right of the line: not yet
        {396, 1, 0, -1},  // reaches 394
        {397, 1, 0, 1},   // reaches 395: not left of it
        {200, -1, 0, 1},  // spawned left of it
        {200, 0, 0, 1},   //
        {200, 5, 0, 1},   //
        {200, 1, 1, 1},   // swerved before
        {200, -1, 1, -1}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "x " << c.x << " vy " << c.vy << " swerved " << c.swerved);
        ResetTables();
        Enemy& rock = PlaceAlive(0, SwervingDrifter, DrawObstacle, c.x, 240, 0, 0);
        rock.work10 = c.swerved;
        rock.work12 = -2;
        rock.work13 = c.vy;
        Frame();
        EXPECT_EQ(rock.y, 240 + c.vy);
        EXPECT_EQ(rock.work13, c.vyAfter);
        const bool swerved = c.swerved == 0 && c.x - 2 < 395;
        EXPECT_EQ(rock.work10, c.swerved == 1 || swerved ? 1 : 0);
        EXPECT_EQ(effects[19].active, swerved ? 1 : 0);
    }
}

// The rock's pictures: 150_001 on, a new one every third frame through 18
// pictures, turned by its fixed angle.
TEST_F(RockFieldGunners, SwervingRockPictures)
{
    ASSERT_TRUE(SpawnCode(56));
    for (int frame = 1; frame <= 60; frame++) {
        const std::vector<DrawCall> calls = Frame();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].picture, PictureName(150, 1 + frame / 3 % 18)) << frame;
        EXPECT_EQ(calls[1].picture, PictureName(150, 1 + (3 + frame / 3) % 18)) << frame;
        EXPECT_DOUBLE_EQ(calls[0].angle, Turn(60));
        EXPECT_DOUBLE_EQ(calls[1].angle, Turn(150));
        EXPECT_DOUBLE_EQ(calls[0].scale, 1.0);
    }
}

// ---- spiral shooter --------------------------------------------------------------

struct Shot {
    int frame, kind, x, y, heading;
    bool operator==(const Shot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shot& s)
{
    return out << "{frame " << s.frame << " kind " << s.kind << " at " << s.x << "," << s.y
               << " heading " << s.heading << "}";
}

// The escorts from their codes: 2 px left a frame; stream 1 a slow shot every
// 51 frames turning 162 degrees a shot (324 then 127: back by 359), stream 2
// a round one every 20 frames turning 50; both leave from where the shooter
// stands after its move, on screen or not. Code 68's second escort starts its
// streams at 20 and 100. Freed past x -100.
TEST_F(RockFieldGunners, SpiralShooterStreams)
{
    struct Case {
        int code, slot, x, y, stream1, stream2, freedFrame;
    };
    const Case cases[] = {
        {57, 1, 790, 100, 0, 0, 446},
        {58, 1, 790, 380, 0, 0, 446},
        {68, 1, 1000, 140, 0, 0, 551},
        {68, 2, 1000, 340, 20, 100, 551},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " slot " << c.slot);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        for (int slot = 0; slot < EnemyCount; slot++) {
            if (slot != c.slot)
                enemies[slot].state = EnemyFree;
        }
        const Enemy& shooter = enemies[c.slot];
        ASSERT_EQ(shooter.type, SpiralShooter);
        std::vector<Shot> shots;
        int freed = 0;
        for (int frame = 1; frame <= 600 && freed == 0; frame++) {
            Frame();
            EXPECT_EQ(gameState.soundRequest, 0);
            EXPECT_EQ(shooter.x, c.x - 2 * frame);
            EXPECT_EQ(shooter.y, c.y);
            for (EnemyBullet& bullet : enemyBullets) {
                if (!bullet.active)
                    continue;
                EXPECT_EQ(Seen(bullet), (BulletSeen{bullet.kind, shooter.x, c.y, 3, 3, 0,
                                                    bullet.heading, Old, Old}));
                shots.push_back({frame, bullet.kind, bullet.x, bullet.y, bullet.heading});
                bullet.active = 0;
            }
            if (shooter.state == EnemyFree)
                freed = frame;
        }
        EXPECT_EQ(freed, c.freedFrame);
        std::vector<Shot> expected;
        int heading1 = c.stream1, heading2 = c.stream2;
        for (int frame = 1; frame <= c.freedFrame; frame++) {
            const int x = c.x - 2 * frame;
            if (frame % 51 == 0) {
                heading1 += 162;
                if (heading1 > 359)
                    heading1 -= 359;
                expected.push_back({frame, BulletSlow, x, c.y, heading1});
            }
            if (frame % 20 == 0) {
                heading2 += 50;
                if (heading2 > 359)
                    heading2 -= 359;
                expected.push_back({frame, BulletSlowRound, x, c.y, heading2});
            }
        }
        EXPECT_EQ(shots, expected);
        if (c.stream1 == 0) {
            EXPECT_EQ(shots[2], (Shot{51, BulletSlow, c.x - 102, c.y, 162}));
            EXPECT_EQ(shots[6], (Shot{102, BulletSlow, c.x - 204, c.y, 324}));
            EXPECT_EQ(shots[9], (Shot{153, BulletSlow, c.x - 306, c.y, 127}));
        }
    }
}

// The shooter's pictures 80_038..80_044, a new one every second frame, turned
// by its fixed 270.
TEST_F(RockFieldGunners, SpiralShooterPictures)
{
    ASSERT_TRUE(SpawnCode(57));
    enemies[0].state = EnemyFree; // the rock
    for (int frame = 1; frame <= 30; frame++) {
        const std::vector<DrawCall> calls = Frame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, PictureName(80, 38 + frame / 2 % 7)) << frame;
        EXPECT_DOUBLE_EQ(calls[0].angle, Turn(270));
    }
}

// ---- ring gunner -----------------------------------------------------------------

bool IsGlow(const DrawCall& call, const Enemy& gunner)
{
    return call.op == DrawOp::DrawCircle && call.x == gunner.x + 20 && call.y == gunner.y - 40 &&
           call.radius == 27 && call.color == MakeColor(250, 250, 10) && call.fill == 1;
}

int Trunc(double value)
{
    return static_cast<int>(value);
}

// Each gunner from its code: braked to rest where and when it should be; it
// turns from 310 through 0 to 36, fires seven shots 49 to 133 degrees from a
// ring 25 px round its centre, 6, 13, ... 48 frames into the fire phase, each
// with the launch sound, while its angle steps down to -62 unwrapped; then
// closes and leaves left, freed past x -100. The glow comes on frames 1, 4,
// 7, ... of the entry, on the entry's last frame, and every third frame
// while it leaves.
TEST_F(RockFieldGunners, RingGunnersFromTheirCodes)
{
    struct Case {
        int code, y, restX, restFrame, freedFrame, freedX;
    };
    const Case cases[] = {
        {60, 150, 478, 39, 256, -103},
        {61, 350, 440, 42, 254, -106},
        {62, 240, 545, 33, 260, -106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        const Enemy& gunner = enemies[0];
        const int fireStart = c.restFrame + 44; // 25 + 18 frames of turning
        std::vector<int> glows, shotFrames, angles;
        std::vector<Shot> shots;
        int freed = 0;
        for (int frame = 1; frame <= 400 && freed == 0; frame++) {
            const std::vector<DrawCall> calls = Frame();
            SCOPED_TRACE(frame);
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().picture, PictureName(130, 21 + gunner.frame));
            EXPECT_DOUBLE_EQ(calls.back().angle, Turn(gunner.work9));
            if (calls.size() == 2) {
                EXPECT_TRUE(IsGlow(calls[0], gunner));
                glows.push_back(frame);
            } else {
                EXPECT_EQ(calls.size(), 1u);
            }
            if (frame == c.restFrame) {
                EXPECT_EQ(gunner.x, c.restX);
                EXPECT_EQ(gunner.phase, 1);
            }
            if (frame > c.restFrame && gunner.phase < 5) {
                EXPECT_EQ(gunner.x, c.restX);
            }
            if (frame == fireStart - 1) {
                EXPECT_EQ(gunner.work9, 36);
                EXPECT_EQ(gunner.phase, 3);
                EXPECT_EQ(gunner.frame, 9);
            }
            if (gameState.soundRequest != 0) {
                EXPECT_EQ(gameState.soundRequest, SoundLaunch);
                shotFrames.push_back(frame - fireStart + 1);
                angles.push_back(gunner.work9);
            }
            for (EnemyBullet& bullet : enemyBullets) {
                if (!bullet.active)
                    continue;
                EXPECT_EQ(Seen(bullet), (BulletSeen{BulletVolley, bullet.x, bullet.y, 3, 3, 0,
                                                    bullet.heading, Old, Old}));
                shots.push_back({frame, bullet.kind, bullet.x, bullet.y, bullet.heading});
                bullet.active = 0;
            }
            if (gunner.state == EnemyFree) {
                freed = frame;
                EXPECT_EQ(gunner.x, c.freedX);
            }
        }
        EXPECT_EQ(freed, c.freedFrame);
        EXPECT_EQ(shotFrames, (std::vector<int>{6, 13, 20, 27, 34, 41, 48}));
        EXPECT_EQ(angles, (std::vector<int>{22, 8, -6, -20, -34, -48, -62}));
        std::vector<Shot> expectedShots;
        for (int shot = 0; shot < 7; shot++) {
            const int heading = 49 + 14 * shot;
            const double radians = heading * std::numbers::pi / 180;
            expectedShots.push_back({fireStart - 1 + shotFrames[shot], BulletVolley,
                                     Trunc(c.restX - std::sin(radians) * 25),
                                     Trunc(c.y - std::cos(radians) * 25), heading});
        }
        EXPECT_EQ(shots, expectedShots);
        EXPECT_EQ(shots[0].x, c.restX - 19); // 18.87 px left
        EXPECT_EQ(shots[3].y, c.y);
        // The glow: the entry's tick 1, 4, ... and its last frame; then
        // leaving from the fire phase's last count, 3, on.
        std::vector<int> expectedGlows;
        for (int frame = 1; frame < c.restFrame; frame += 3)
            expectedGlows.push_back(frame);
        expectedGlows.push_back(c.restFrame);
        const int leaveStart = fireStart + 51 + 29;
        for (int frame = leaveStart; frame <= c.freedFrame; frame += 3)
            expectedGlows.push_back(frame);
        EXPECT_EQ(glows, expectedGlows);
    }
}

// The speed while leaving: still for two frames, then 1 px for three, 2 for
// three, ... up to 7.
TEST_F(RockFieldGunners, RingGunnerLeavingSpeed)
{
    Enemy& gunner = PlaceAlive(0, RingGunner, DrawRingGunner, 478, 150, 0, 5);
    gunner.work9 = -62;
    gunner.work10 = 0;
    gunner.work11 = 0;
    gunner.work12 = 3;
    std::vector<int> steps;
    int x = gunner.x;
    for (int frame = 1; frame <= 26; frame++) {
        Frame();
        steps.push_back(x - gunner.x);
        x = gunner.x;
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4,
                                       4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 7, 7}));
}

// A shot's heading past 359 comes back by 359. With no bullet slot free the
// shot is lost without a sound, and the gunner goes on as if it had fired.
TEST_F(RockFieldGunners, RingShotWrapAndFullTable)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no free bullet slot" : "free slots");
        ResetTables();
        if (full)
            FillBullets();
        Enemy& gunner = PlaceAlive(5, RingGunner, DrawRingGunner, 400, 200, 9, 3);
        gunner.work9 = 0;
        gunner.work10 = 0;
        gunner.work12 = 6;
        gunner.work13 = 350;
        Frame();
        EXPECT_EQ(gameState.soundRequest, full ? 0 : SoundLaunch);
        EXPECT_EQ(gunner.work9, -14);
        EXPECT_EQ(gunner.work12, 0);
        EXPECT_EQ(gunner.work13, 5);
        if (full) {
            EXPECT_EQ(LiveBullets(), EnemyBulletCount);
        } else {
            // 25 px along heading 5: 2.18 left and 24.9 up.
            EXPECT_EQ(BulletsSeen(),
                      (std::vector<BulletSeen>{{BulletVolley, 397, 175, 3, 3, 0, 5, Old, Old}}));
        }
    }
}

} // namespace

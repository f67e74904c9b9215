#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DroneLaunchers = EnemyFamilyTest;

// Codes 71 and 72: in from the top-right or bottom-right corner (3 px left and
// 2 px down or up a frame for 31 frames), across the screen launching (2 px
// left and 4 down or up for 91 frames), then level to the left at 4 px a
// frame, removed below x -80 in frame 249.
TEST_F(DroneLaunchers, Path)
{
    struct Case {
        int code, type, startY, launchingY, leavingY;
    };
    const Case cases[] = {{71, DroneLauncherDown, 0, 62, 426}, {72, DroneLauncherUp, 480, 418, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        const Enemy& launcher = enemies[0];
        ASSERT_EQ(launcher.type, c.type);
        std::vector<std::string> events;
        int phase = 0;
        Frames(260, [&](int frame) {
            if (launcher.state != EnemyAlive) {
                if (events.size() < 3)
                    events.push_back(std::to_string(frame) + " freed at " +
                                     std::to_string(launcher.x) + "," + std::to_string(launcher.y));
                return;
            }
            if (launcher.phase != phase)
                events.push_back(std::to_string(frame) + " phase " +
                                 std::to_string(launcher.phase) + " at " +
                                 std::to_string(launcher.x) + "," + std::to_string(launcher.y));
            phase = launcher.phase;
            if (frame <= 31) {
                ASSERT_EQ(launcher.x, 700 - 3 * frame);
            }
        });
        EXPECT_EQ(events,
                  (std::vector<std::string>{"31 phase 1 at 607," + std::to_string(c.launchingY),
                                            "122 phase 2 at 425," + std::to_string(c.leavingY),
                                            "249 freed at -83," + std::to_string(c.leavingY)}));
    }
}

// Eight drones, one every twelve frames of the crossing (frames 32, 44, ...,
// 116 from code 71), each with the launch sound, 25 px ahead of where the
// launcher has just moved to; thrown out to the right at 8 px a frame,
// braking. A drone writes its own words only: work15 and the explosion time
// stay the slot's. With every other slot taken there is no drone, but the
// sound comes all the same.
TEST_F(DroneLaunchers, Launches)
{
    std::vector<int> expectedFrames;
    for (int frame = 32; frame <= 116; frame += 12)
        expectedFrames.push_back(frame);
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        ResetTables();
        // The launcher in the top slot: its drones land below it and take their
        // first step only in the next frame.
        for (int slot = 0; slot < EnemyCount - 1; slot++)
            enemies[slot].state = EnemyAlive;
        ASSERT_TRUE(SpawnCode(71));
        const Enemy& launcher = enemies[EnemyCount - 1];
        ASSERT_EQ(launcher.type, DroneLauncherDown);
        for (int slot = 0; slot < EnemyCount - 1; slot++) {
            enemies[slot].state = full ? EnemyAlive : EnemyFree;
            enemies[slot].type = 42; // stands still
        }
        std::vector<int> sounds, launches;
        Frames(260, [&](int frame) {
            if (gameState.soundRequest != 0) {
                EXPECT_EQ(gameState.soundRequest, SoundLaunch);
                sounds.push_back(frame);
            }
            for (int slot = 0; slot < EnemyCount - 1; slot++) {
                const Enemy& drone = enemies[slot];
                if (drone.type != BossDrone || drone.frame != 0 || drone.phase != 0 ||
                    drone.work12 != 8 || drone.x != launcher.x + 25)
                    continue;
                SCOPED_TRACE(frame);
                launches.push_back(frame);
                EXPECT_EQ(drone.y, launcher.y);
                ExpectLaunched(drone, {BossDrone, 2, DrawDart, 20, 20, 10},
                               {0, 0, 0, 8, 0, 1, Old});
                // Marked as seen; its slot stays taken.
                enemies[slot].type = 42;
            }
        });
        EXPECT_EQ(sounds, expectedFrames);
        EXPECT_EQ(launches, full ? std::vector<int>{} : expectedFrames);
        // The first drone left from (605 + 25, 66), the last from (437 + 25, 402).
        if (!full) {
            EXPECT_EQ(enemies[0].x, 630);
            EXPECT_EQ(enemies[0].y, 66);
            EXPECT_EQ(enemies[7].x, 462);
            EXPECT_EQ(enemies[7].y, 402);
        }
    }
}

// The drones fly as the stage-1 boss's do: from code 71 (launcher in slot 0,
// so each drone takes its first step in its launch frame) the first leaves
// (630, 66) in frame 32 and the last (462, 402) in frame 116; each flies level,
// 8, 7, ..., 1, 0 px to the right (36 px out), then back to the left ever
// faster, and is removed once below x -40: the first in its 47th frame, the
// last in its 42nd.
TEST_F(DroneLaunchers, DronesFly)
{
    struct Case {
        int launchFrame, startX, startY, lastStep;
    };
    const Case cases[] = {{32, 630, 66, 47}, {116, 462, 402, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launchFrame);
        ResetTables();
        ASSERT_TRUE(SpawnCode(71));
        for (int frame = 1; frame < c.launchFrame; frame++)
            Frame();
        Frame();
        const Enemy* drone = nullptr;
        for (const Enemy& enemy : enemies) {
            if (enemy.state == EnemyAlive && enemy.type == BossDrone && enemy.work12 == 7)
                drone = &enemy;
        }
        ASSERT_NE(drone, nullptr);
        std::vector<int> xs;
        int x = c.startX;
        for (int m = 1; m <= c.lastStep; m++) {
            if (m > 1)
                Frame();
            x += 9 - m;
            ASSERT_EQ(drone->x, x) << m;
            ASSERT_EQ(drone->y, c.startY) << m;
            ASSERT_EQ(drone->state, m < c.lastStep ? EnemyAlive : EnemyFree) << m;
            xs.push_back(drone->x);
        }
        EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), c.startX + 36);
        EXPECT_LT(xs.back(), -40);
    }
}

// The pictures: 100_089 until it leaves, then one picture further every
// third frame up to 100_098; never turned. While leaving, the flame (radius
// 28 at x + 50) comes in the 1st, 4th, 7th, ... frame, before the picture.
TEST_F(DroneLaunchers, PicturesAndFlame)
{
    ASSERT_TRUE(SpawnCode(72));
    const Enemy& launcher = enemies[0];
    // Every other slot taken by an enemy without a case or a picture: no drones.
    for (int slot = 1; slot < EnemyCount; slot++) {
        enemies[slot].state = EnemyAlive;
        enemies[slot].type = 42;
        enemies[slot].drawClass = 14;
    }
    std::vector<int> numbers, flames;
    for (int frame = 1; frame <= 160; frame++) {
        const std::vector<DrawCall> calls = Frame();
        ASSERT_FALSE(calls.empty());
        const DrawCall& picture = calls.back();
        EXPECT_EQ(picture.op, DrawOp::DrawRotaGraph);
        EXPECT_EQ(picture.angle, 0.0);
        EXPECT_EQ(picture.x, launcher.x);
        EXPECT_EQ(picture.y, launcher.y);
        ASSERT_EQ(picture.picture.substr(0, 4), "100_");
        numbers.push_back(std::stoi(picture.picture.substr(4)));
        if (calls.size() == 2) {
            EXPECT_EQ(calls[0].op, DrawOp::DrawCircle);
            EXPECT_EQ(calls[0].x, launcher.x + 50);
            EXPECT_EQ(calls[0].y, launcher.y);
            EXPECT_EQ(calls[0].radius, 28);
            EXPECT_EQ(calls[0].color, MakeColor(250, 250, 10));
            flames.push_back(frame);
        }
    }
    std::vector<int> expectedNumbers(124, 89);
    for (int number = 90; number <= 98; number++)
        expectedNumbers.insert(expectedNumbers.end(), 3, number);
    expectedNumbers.resize(160, 98);
    EXPECT_EQ(numbers, expectedNumbers);
    std::vector<int> expectedFlames;
    for (int frame = 123; frame <= 160; frame += 3)
        expectedFlames.push_back(frame);
    EXPECT_EQ(flames, expectedFlames);
}

} // namespace

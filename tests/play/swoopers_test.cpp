#include "common/enemy_sets.h"
#include "play/enemies/swoopers.h"
#include "play/enemy_family_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Swoopers = EnemyFamilyTest;

// A launch writes its own words and leaves work14, work15 and the explosion
// time as the slot had them; the launch sound comes with or without a slot.
TEST_F(Swoopers, LaunchWordsAndSound)
{
    enemies[0].state = EnemyExploding; // not free
    LaunchBossSwooper(545, 240, -2);
    EXPECT_EQ(gameState.soundRequest, SoundSwooperLaunch);
    const Enemy& swooper = enemies[1];
    ExpectLaunched(swooper, {BossSwooper, 6, DrawSwooper, 20, 10, 10},
                   {0, 0, 0, -10, -2, Old, Old});
    EXPECT_EQ(swooper.x, 545);
    EXPECT_EQ(swooper.y, 240);

    for (Enemy& enemy : enemies)
        enemy.state = EnemyExploding;
    gameState.soundRequest = 0;
    LaunchBossSwooper(100, 100, 3);
    EXPECT_EQ(gameState.soundRequest, SoundSwooperLaunch);
    EXPECT_EQ(LiveEnemies(BossSwooper), 0);
}

// Out to the right braking from 10 px a frame to 0 (55 px in 11 frames), the
// turn at 1 px a frame to the left for 10 frames, then off to the left 1, 2,
// ..., 8 px a frame and 8 from then on; the vertical speed holds in every
// phase. From x 545 the slot is freed in frame 111, once x is below -100,
// however far up or down the swooper has gone.
TEST_F(Swoopers, Flight)
{
    std::vector<int> expectedX;
    for (int speed = 10; speed >= 0; speed--)
        expectedX.push_back(speed);
    expectedX.insert(expectedX.end(), 10, -1);
    for (int speed = 1; speed <= 8; speed++)
        expectedX.push_back(-speed);
    while (expectedX.size() < 111)
        expectedX.push_back(-8);

    for (int climb : {0, -3, 3}) {
        SCOPED_TRACE(climb);
        ResetTables();
        LaunchBossSwooper(545, 240, climb);
        const Enemy& swooper = enemies[0];
        std::vector<int> stepsX, phases;
        int freedFrame = 0;
        int lastX = 545;
        for (int frame = 1; frame <= 120 && freedFrame == 0; frame++) {
            Frame();
            stepsX.push_back(swooper.x - lastX);
            lastX = swooper.x;
            ASSERT_EQ(swooper.y, 240 + climb * frame) << frame;
            phases.push_back(swooper.phase);
            if (swooper.state == EnemyFree)
                freedFrame = frame;
        }
        EXPECT_EQ(freedFrame, 111);
        EXPECT_EQ(swooper.x, -102);
        EXPECT_EQ(stepsX, expectedX);
        // Phase 1 from the 11th frame, 2 from the 21st.
        EXPECT_EQ(phases[9], 0);
        EXPECT_EQ(phases[10], 1);
        EXPECT_EQ(phases[19], 1);
        EXPECT_EQ(phases[20], 2);
    }
}

// The pictures: 60_010 while it brakes, 60_011..60_020 one a frame in the
// turn, then 60_021..60_029 over and over, one every second frame; never
// turned.
TEST_F(Swoopers, Pictures)
{
    LaunchBossSwooper(545, 240, 1);
    std::vector<int> expected(11, 10);
    for (int number = 11; number <= 20; number++)
        expected.push_back(number);
    expected.push_back(20);
    for (int loop = 0; loop < 2; loop++) {
        for (int number = 21; number <= 29; number++)
            expected.insert(expected.end(), 2, number);
    }
    std::vector<int> seen;
    for (size_t frame = 1; frame <= expected.size(); frame++) {
        const std::vector<DrawCall> calls = Frame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].x, enemies[0].x);
        EXPECT_EQ(calls[0].y, enemies[0].y);
        EXPECT_EQ(calls[0].angle, 0.0);
        seen.push_back(std::stoi(calls[0].picture.substr(3)));
        ASSERT_EQ(calls[0].picture.substr(0, 3), "60_");
    }
    EXPECT_EQ(seen, expected);
}

} // namespace

#include "common/records.h"

#include <gtest/gtest.h>

// The save files and the trace depend on these exact layouts.
TEST(Records, ZeroAllRecordsClearsEveryTable)
{
    gameState.score = 5;
    enemies[59].lockAge = 3;
    homingLasers[99].trail[1499].age = 7;
    scoreTable[9].extra[9] = 1;
    replayLength = 4;
    ZeroAllRecords();
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(enemies[59].lockAge, 0);
    EXPECT_EQ(homingLasers[99].trail[1499].age, 0);
    EXPECT_EQ(scoreTable[9].extra[9], 0);
    EXPECT_EQ(replayLength, 0);
}

TEST(Records, ButtonLatchAndFireCycleShareOneWord)
{
    gameState.buttonLatch = 1;
    EXPECT_EQ(gameState.fireCycle, 1);
    EXPECT_EQ(offsetof(GameState, buttonLatch), 10 * 4u);
    EXPECT_EQ(offsetof(GameState, sightPulse), 27 * 4u);
}

/*
 * Steps the ranking scene on a fixed score table and checks its scan line, its idle exit, its
 * button latch and the entry of a new score. Every exit is checked the same way: on to the closing
 * scene with the latch set, timers and score cleared and the inserted mark dropped.
 */
#include "scene_fixture.h"

namespace {

class RankingSceneTest : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Row 0 holds 15000, and each row below holds 3000 less.
        for (int row = 0; row < RankingRows; row++)
            scoreTable[row].score = 15000 - 3000 * row;
        Enter(SceneRanking);
        gameState.buttonLatch = 1;
    }

    void ExpectLeft()
    {
        EXPECT_EQ(gameState.scene, SceneCloseRanking);
        EXPECT_EQ(gameState.buttonLatch, 1);
        EXPECT_EQ(gameState.sceneTimer, 0);
        EXPECT_EQ(gameState.idleTimer, 0);
        EXPECT_EQ(gameState.score, 0);
        EXPECT_EQ(rankingInserted, 0);
    }
};

TEST_F(RankingSceneTest, ScanLineSweepsRightThenLeft)
{
    // The line moves 10 a frame. After 68 frames it stands at 680, and the 69th frame's 690 turns
    // it left. 73 frames later it is at -40, and the step to -50 turns it right again.
    Frames(68);
    EXPECT_EQ(gameState.sceneTimer, 680);
    EXPECT_EQ(gameState.sceneFlag, 0);
    Frame();
    EXPECT_EQ(gameState.sceneTimer, 690);
    EXPECT_EQ(gameState.sceneFlag, 1);
    Frames(73);
    EXPECT_EQ(gameState.sceneTimer, -40);
    EXPECT_EQ(gameState.sceneFlag, 1);
    Frame();
    EXPECT_EQ(gameState.sceneTimer, -50);
    EXPECT_EQ(gameState.sceneFlag, 0);
}

TEST_F(RankingSceneTest, LeavesAfter1101FramesWithoutInput)
{
    Frames(1100);
    EXPECT_EQ(gameState.scene, SceneRanking);
    gameState.score = 999;
    Frame();
    ExpectLeft();
}

TEST_F(RankingSceneTest, HeldButtonPushesTheLineAndMustBeReleased)
{
    Frames(3, PadButton1);
    EXPECT_EQ(gameState.scene, SceneRanking);
    EXPECT_EQ(gameState.sceneTimer, 33);
    Frame();
    EXPECT_EQ(gameState.buttonLatch, 0);
    EXPECT_EQ(gameState.sceneTimer, 43);
    Frame(PadButton1);
    ExpectLeft();
}

TEST_F(RankingSceneTest, PressLeavesOnlyWithTheLineRightOfX10)
{
    gameState.buttonLatch = 0;
    gameState.sceneTimer = -1; // the scan step brings it to 9
    // The press sees the line at 9 and does nothing; the held button's extra step leaves the timer
    // at 10.
    Frame(PadButton3);
    EXPECT_EQ(gameState.scene, SceneRanking);
    EXPECT_EQ(gameState.sceneTimer, 10);
    EXPECT_EQ(gameState.buttonLatch, 0); // nothing acted
    Frame(PadButton3);
    ExpectLeft();
}

TEST_F(RankingSceneTest, EntersTheScoreOnItsFirstFrame)
{
    // 13000 falls between 15000 and 12000, so it takes row 1 and pushes 12000 down to row 2.
    gameState.score = 13000;
    Frame();
    EXPECT_EQ(rankingInserted, 1);
    EXPECT_EQ(newRankRow, 1);
    EXPECT_EQ(scoreTable[1].score, 13000);
    EXPECT_EQ(scoreTable[2].score, 12000);
}

} // namespace

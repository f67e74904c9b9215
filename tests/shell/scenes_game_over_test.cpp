#include "scene_fixture.h"

#include "common/captions.h"

namespace {

// Game over hands over with the button latch set and both timers at 0.
class GameOverTest : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        Enter(SceneGameOver);
        gameState.buttonLatch = 1;
        gameState.score = 4321;
        inputMode = InputRecord;
        rankingInserted = 1;
        // The stage runs on behind the picture; a lost game's script standing
        // on its stage end stays there and sends nothing.
        gameState.lives = -1;
        gameState.scriptPos = 279;
    }

    void ExpectLeft()
    {
        EXPECT_EQ(gameState.scene, SceneOpenRanking);
        EXPECT_EQ(rankingInserted, 0);
        EXPECT_EQ(gameState.buttonLatch, 1);
        EXPECT_EQ(gameState.sceneTimer, 0);
        EXPECT_EQ(gameState.idleTimer, 0);
        EXPECT_EQ(gameState.score, 4321); // offered to the ranking next
        EXPECT_EQ(captions[0].kind, CaptionGameOver);
        EXPECT_EQ(captions[0].life, 17);
        EXPECT_EQ(captions[0].halfHeight, 22);
        EXPECT_EQ(captions[0].closeSpeed, 2);
    }
};

TEST_F(GameOverTest, EndsRecordingAndMarksReplayForSaving)
{
    Frame();
    EXPECT_EQ(inputMode, InputLive);
    EXPECT_EQ(saveReplayOnExit, 1);
    EXPECT_EQ(gameState.scriptDivider, 1);
}

TEST_F(GameOverTest, LeavesAfter601FramesWithoutInput)
{
    Frames(600);
    EXPECT_EQ(gameState.scene, SceneGameOver);
    EXPECT_EQ(gameState.idleTimer, 600);
    EXPECT_EQ(captions[0].life, 0);
    Frame();
    ExpectLeft();
}

TEST_F(GameOverTest, PressCountsFromTheEleventhButtonFrame)
{
    Frame(); // released: latch cleared
    for (int press = 1; press <= 10; press++) {
        Frame(PadButton2);
        Frame(); // each press is released again
        ASSERT_EQ(gameState.scene, SceneGameOver) << press;
        ASSERT_EQ(gameState.sceneTimer, press);
    }
    Frame(PadButton2);
    ExpectLeft();
}

TEST_F(GameOverTest, ButtonHeldThroughTheDeathMustBeReleased)
{
    Frames(40, PadButton1);
    EXPECT_EQ(gameState.scene, SceneGameOver);
    EXPECT_EQ(gameState.sceneTimer, 40);
    Frame();
    EXPECT_EQ(gameState.buttonLatch, 0);
    Frame(PadButton1);
    ExpectLeft();
}

} // namespace

/*
 * Drives each dark transition and each ranking open or close through Frame with a button held,
 * then checks which scene follows and what state it hands over. Every table case calls SetUp
 * again, so each starts from a fresh fixture rather than from the previous case's end. Before and
 * after Enter, the case sets the fields the transition reads. The checks then show which of those
 * fields the handover keeps, resets or overwrites.
 */
#include "scene_fixture.h"

namespace {

class TransitionTest : public SceneTest {};

// Four dark frames each, with the music asked for in the second only.
TEST_F(TransitionTest, DarkScenesLastFourFramesWithMusicInTheSecond)
{
    struct Case {
        int32_t scene;
        int32_t stage;
        int32_t music;
        int32_t next;
    } const cases[] = {
        {SceneToShipSelect, 2, MusicInterlude, SceneShipSelect},
        {SceneStageStart, 1, MusicStage1, ScenePlay},
        {SceneStageStart, 2, MusicStage2, ScenePlay},
        {SceneStageStart, 3, MusicStage3, ScenePlay},
        {SceneStageStart, 4, 0, ScenePlay}, // no stage music beyond stage 3
        {SceneToTitle, 3, MusicTitle, SceneTitle},
    };
    // Each case sets buttonLatch to 0 and player.x to 7 as markers. Play keeps the latch at 0 and
    // puts the ship at -500, ship select sets x to 120, and the title leaves 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " stage " << c.stage);
        SetUp();
        gameState.stage = c.stage;
        gameState.buttonLatch = 0;
        gameState.sceneFlag = 1;
        player.x = 7;
        Enter(c.scene);
        // sceneFlag is set again after Enter, so the scene runs with it at 1 whatever Enter did to
        // it.
        gameState.sceneFlag = 1;
        // On frames 1 to 3 the scene stays put and its timer counts 1, 2, 3. The music request is
        // set on frame 2 only and reads 0 on frames 1 and 3, so it lasts a single frame.
        for (int frame = 1; frame <= 3; frame++) {
            Frame(PadButton1);
            EXPECT_EQ(gameState.scene, c.scene);
            EXPECT_EQ(gameState.sceneTimer, frame);
            EXPECT_EQ(gameState.musicRequest, frame == 2 ? c.music : 0);
        }
        // The fourth frame hands over. The request is cleared again, so stage 4's 0 and the other
        // tracks all end at 0.
        Frame(PadButton1);
        EXPECT_EQ(gameState.scene, c.next);
        EXPECT_EQ(gameState.musicRequest, 0);
        // Going into play, the timer, flag, latch and stage carry over unchanged, and only the
        // ship is moved off to the left.
        if (c.next == ScenePlay) {
            EXPECT_EQ(player.x, -500);
            EXPECT_EQ(gameState.sceneTimer, 4); // carried into play
            EXPECT_EQ(gameState.sceneFlag, 1);
            EXPECT_EQ(gameState.buttonLatch, 0);
            EXPECT_EQ(gameState.stage, c.stage);
        } else {
            EXPECT_EQ(gameState.sceneTimer, 0);
            EXPECT_EQ(gameState.sceneFlag, 0);
            EXPECT_EQ(gameState.buttonLatch, 1);
        }
        if (c.next == SceneShipSelect) {
            EXPECT_EQ(player.x, 120);
            EXPECT_EQ(gameState.stage, c.stage);
        }
        // The way back to the title resets the stage to 1 but leaves the ship where it was.
        if (c.next == SceneTitle) {
            EXPECT_EQ(gameState.stage, 1);
            EXPECT_EQ(player.x, 7);
        }
    }
}

TEST_F(TransitionTest, RankingFramesOpenAndCloseOverTwentyThreeFrames)
{
    struct Case {
        int32_t scene;
        int32_t next;
    } const cases[] = {{SceneOpenRanking, SceneRanking}, {SceneCloseRanking, SceneToTitle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        Enter(c.scene);
        gameState.sceneFlag = 1;
        // Frames 1 to 22 keep the scene with the timer equal to the frame, and the 23rd hands over
        // with the timer reset to 0. ASSERT_EQ returns from the whole test, so a failure in the
        // first case skips the second.
        for (int frame = 1; frame <= 22; frame++) {
            Frame(PadButton1);
            ASSERT_EQ(gameState.scene, c.scene);
            ASSERT_EQ(gameState.sceneTimer, frame);
        }
        Frame(PadButton1);
        EXPECT_EQ(gameState.scene, c.next);
        EXPECT_EQ(gameState.sceneTimer, 0);
        // Opening resets the scan direction; closing leaves it.
        EXPECT_EQ(gameState.sceneFlag, c.next == SceneRanking ? 0 : 1);
    }
}

} // namespace

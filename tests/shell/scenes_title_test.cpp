/*
 * Steps the title, the game start and the demo start on the records and checks which scene
 * follows, what a press or an idle turn sets, and which captions the title leaves. The idle turn
 * alternates between the demo and the ranking through idleAlternate, and titleVariant flips
 * between layouts 0 and 1 on each press or turn. Each start scene closes for 29 frames before the
 * way to the ship select.
 */
#include "scene_fixture.h"

#include "common/captions.h"

namespace {

class TitleTest : public SceneTest {};

TEST_F(TitleTest, IdleTurnGoesToDemoThenRankingByTurns)
{
    gameState.replayEnd = 1; // left from an earlier demo
    // The idle count reaches 850 without a turn; the turn comes in the 851st frame.
    Frames(850);
    EXPECT_EQ(gameState.scene, SceneTitle);
    EXPECT_EQ(gameState.idleTimer, 850);

    Frame();
    EXPECT_EQ(gameState.scene, SceneDemoStart);
    EXPECT_EQ(gameState.idleAlternate, 1);
    EXPECT_EQ(gameState.replayEnd, 0);
    EXPECT_EQ(gameState.buttonLatch, 1);
    EXPECT_EQ(gameState.transformLatch, 1);
    EXPECT_EQ(gameState.sceneTimer, 0);
    EXPECT_EQ(gameState.idleTimer, 0);
    EXPECT_EQ(titleVariant, 1);

    // Back on the title (layout 1), the next idle turn opens the ranking.
    gameState.scene = SceneTitle;
    gameState.replayEnd = 1;
    // With idleAlternate at 1 from the demo turn, this turn opens the ranking and sets it back to
    // 0.
    Frames(851);
    EXPECT_EQ(gameState.scene, SceneOpenRanking);
    EXPECT_EQ(gameState.idleAlternate, 0);
    EXPECT_EQ(gameState.replayEnd, 1); // only a demo start clears it
    EXPECT_EQ(titleVariant, 0);
    EXPECT_EQ(gameState.idleTimer, 0);
}

TEST_F(TitleTest, PressFromLayout0StartsGameAndClosesItsPiecesAsCaptions)
{
    gameState.idleAlternate = 1;
    // A released frame comes first so that the next frame's press acts; both frames add to the
    // idle count.
    Frame();
    Frame(PadButton2);
    EXPECT_EQ(gameState.scene, SceneGameStart);
    EXPECT_EQ(gameState.idleAlternate, 0); // the demo comes next
    EXPECT_EQ(gameState.buttonLatch, 1);
    EXPECT_EQ(gameState.transformLatch, 1);
    EXPECT_EQ(gameState.soundRequest, SoundGameStart);
    EXPECT_EQ(gameState.sceneTimer, 0);
    EXPECT_EQ(gameState.idleTimer, 2); // the press frame counted too
    EXPECT_EQ(titleVariant, 1);

    struct {
        int kind, life, halfHeight, closeSpeed;
    } const expected[] = {{90, 16, 48, 3}, {91, 16, 24, 2}, {92, 16, 24, 2}, {93, 16, 13, 1}};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(captions[i].kind, expected[i].kind);
        EXPECT_EQ(captions[i].life, expected[i].life);
        EXPECT_EQ(captions[i].halfHeight, expected[i].halfHeight);
        EXPECT_EQ(captions[i].closeSpeed, expected[i].closeSpeed);
    }
    EXPECT_EQ(captions[4].life, 0);
}

TEST_F(TitleTest, PressFromLayout1SpawnsNoCaptions)
{
    titleVariant = 1;
    // From layout 1 the press flips titleVariant to 0 and leaves every caption slot empty.
    Frame(PadButton4);
    EXPECT_EQ(gameState.scene, SceneGameStart);
    EXPECT_EQ(titleVariant, 0);
    for (const Caption& caption : captions)
        EXPECT_EQ(caption.life, 0);
}

TEST_F(TitleTest, ButtonHeldIntoTheTitleActsOnlyAfterRelease)
{
    gameState.buttonLatch = 1; // as every way into the title leaves it
    Frames(30, PadButton1);
    EXPECT_EQ(gameState.scene, SceneTitle);
    EXPECT_EQ(gameState.buttonLatch, 1);

    // A direction alone counts as released, so the latch clears and the following button press
    // starts the game.
    Frame(PadUp); // directions are not buttons
    EXPECT_EQ(gameState.buttonLatch, 0);
    EXPECT_EQ(gameState.scene, SceneTitle);

    Frame(PadButton3);
    EXPECT_EQ(gameState.scene, SceneGameStart);
}

TEST_F(TitleTest, PressInThe851stIdleFrameLosesToTheIdleTurn)
{
    gameState.idleAlternate = 1; // the ranking would be next
    Frames(850);
    // The press toggles titleVariant and sets idleAlternate to 0. The idle turn then reads 0,
    // picks the demo, sets idleAlternate to 1 and toggles titleVariant back.
    Frame(PadButton2);
    // The press happened (sound, captions, idleAlternate 0) and then the idle
    // turn overrode its scene, choosing the demo.
    EXPECT_EQ(gameState.scene, SceneDemoStart);
    EXPECT_EQ(gameState.soundRequest, SoundGameStart);
    EXPECT_EQ(captions[0].kind, CaptionTitle);
    EXPECT_EQ(captions[0].life, 16);
    EXPECT_EQ(gameState.idleAlternate, 1);
    EXPECT_EQ(titleVariant, 0); // toggled twice
    EXPECT_EQ(gameState.idleTimer, 0);
    EXPECT_EQ(gameState.buttonLatch, 1);
}

TEST_F(TitleTest, GameStartClosesForTwentyNineFrames)
{
    gameState.lives = 5; // what the last game left: not touched before the reset
    gameState.stage = 3;
    gameState.shipType = 1;
    replayLength = 777;
    player.x = 33;
    Enter(SceneGameStart);
    for (int frame = 1; frame <= 28; frame++) {
        // A held button does not cut the 28 closing frames short.
        Frame(PadButton1);
        ASSERT_EQ(gameState.scene, SceneGameStart) << frame;
        ASSERT_EQ(gameState.sceneTimer, frame);
    }
    EXPECT_EQ(inputMode, InputLive);
    // The 29th frame resets stage, ship and replay length and starts recording, but leaves lives
    // at 5.
    Frame();
    EXPECT_EQ(gameState.scene, SceneToShipSelect);
    EXPECT_EQ(gameState.stage, 1);
    EXPECT_EQ(inputMode, InputRecord);
    EXPECT_EQ(replayLength, 0);
    EXPECT_EQ(gameState.shipType, 0);
    EXPECT_EQ(gameState.buttonLatch, 1);
    EXPECT_EQ(gameState.sceneTimer, 0);
    EXPECT_EQ(gameState.sceneFlag, 0);
    EXPECT_EQ(player.x, 120);
    EXPECT_EQ(gameState.lives, 5);
}

TEST_F(TitleTest, DemoStartClosesForTwentyNineFramesWithTwoLives)
{
    gameState.lives = 5;
    gameState.stage = 2;
    gameState.shipType = 1;
    replayCursor = 300;
    replayLength = 400;
    Enter(SceneDemoStart);
    Frames(28);
    EXPECT_EQ(gameState.scene, SceneDemoStart);
    EXPECT_EQ(gameState.sceneTimer, 28);
    // Unlike the game start, the demo start sets lives to 2 and rewinds the replay cursor while
    // keeping the recorded length.
    Frame();
    EXPECT_EQ(gameState.scene, SceneToShipSelect);
    EXPECT_EQ(inputMode, InputPlayback);
    EXPECT_EQ(replayCursor, 0);
    EXPECT_EQ(replayLength, 400);
    EXPECT_EQ(gameState.lives, 2);
    EXPECT_EQ(gameState.shipType, 0);
    EXPECT_EQ(gameState.buttonLatch, 1);
    EXPECT_EQ(gameState.sceneTimer, 0);
    EXPECT_EQ(player.x, 120);
    EXPECT_EQ(gameState.stage, 2); // the way back to the title set it already
}

TEST_F(TitleTest, UnknownSceneRunsNothing)
{
    // Scene 5 matches no scene, so neither timer moves, even with a button held.
    gameState.scene = 5;
    gameState.sceneTimer = 7;
    Frame(PadButton1);
    EXPECT_EQ(gameState.scene, 5);
    EXPECT_EQ(gameState.sceneTimer, 7);
    EXPECT_EQ(gameState.idleTimer, 0);
}

} // namespace

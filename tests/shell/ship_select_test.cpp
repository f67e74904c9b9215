#include "scene_fixture.h"

#include <vector>

namespace {

// As the way to the ship select hands over after a game start.
class ShipSelectTest : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        Enter(SceneShipSelect);
        gameState.buttonLatch = 1;
        player.x = 120;
        mp3Music = 1;
    }

    // Releases the buttons for one frame, then confirms.
    void Confirm(int32_t extra = 0)
    {
        Frame(extra);
        Frame(PadButton2 | extra);
    }
};

TEST_F(ShipSelectTest, UpAndDownChooseAndBothChooseTheLowerShip)
{
    struct {
        int32_t pad;
        int32_t from;
        int32_t chosen;
    } const cases[] = {
        {PadDown, 0, 1},
        {PadUp, 1, 0},
        {PadUp | PadDown, 0, 1},
        {0, 1, 1},
        {PadLeft | PadRight, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pad);
        gameState.shipType = c.from;
        Frame(c.pad);
        EXPECT_EQ(gameState.shipType, c.chosen);
        EXPECT_EQ(gameState.scene, SceneShipSelect);
    }
}

TEST_F(ShipSelectTest, CursorPulsesOver27Frames)
{
    for (int frame = 1; frame <= 26; frame++) {
        Frame();
        ASSERT_EQ(gameState.sceneTimer, frame);
    }
    Frame();
    EXPECT_EQ(gameState.sceneTimer, 0);
    Frame();
    EXPECT_EQ(gameState.sceneTimer, 1);
}

TEST_F(ShipSelectTest, HeldButtonDoesNotConfirmUntilPressedAgain)
{
    Frames(10, PadButton1);
    EXPECT_EQ(gameState.sceneFlag, 0);
    EXPECT_EQ(gameState.soundRequest, 0);
    Confirm();
    EXPECT_EQ(gameState.sceneFlag, 1);
    EXPECT_EQ(gameState.buttonLatch, 1);
    EXPECT_EQ(gameState.soundRequest, SoundConfirm);
    EXPECT_EQ(gameState.sceneTimer, 1); // the fly-off's first frame
    EXPECT_EQ(player.x, 120);
}

TEST_F(ShipSelectTest, ChoiceIsFixedOnceConfirmed)
{
    Confirm(PadDown);
    EXPECT_EQ(gameState.shipType, 1);
    Frame(PadUp);
    Frame(PadUp | PadButton1); // a fresh press does nothing either
    EXPECT_EQ(gameState.shipType, 1);
    EXPECT_EQ(gameState.soundRequest, 0);
    EXPECT_EQ(gameState.sceneTimer, 3);
}

// The ship stands three frames, then speeds up by one pixel every four frames
// and passes x 980 on the 84th frame; before stage 1 the new game starts.
TEST_F(ShipSelectTest, FlyOffTakes84FramesThenStartsTheNewGame)
{
    gameState.score = 5000;
    gameState.lives = -1;
    Confirm();
    std::vector<int> xs = {player.x};
    for (int frame = 2; frame <= 83; frame++) {
        Frame();
        xs.push_back(player.x);
    }
    EXPECT_EQ(xs[0], 120);
    EXPECT_EQ(xs[2], 120);
    EXPECT_EQ(xs[3], 121);
    EXPECT_EQ(xs[6], 124);
    EXPECT_EQ(xs[7], 126);
    EXPECT_EQ(xs[82], 960);
    EXPECT_EQ(gameState.scene, SceneShipSelect);
    EXPECT_EQ(gameState.sceneTimer, 83);

    Frame();
    EXPECT_EQ(gameState.scene, SceneStageStart);
    EXPECT_EQ(gameState.sceneTimer, 0);
    EXPECT_EQ(gameState.sceneFlag, 1);
    // The reset ran: the ship waits far left, score and lives start afresh.
    EXPECT_EQ(player.x, -1500);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(gameState.lives, 3);
    EXPECT_EQ(gameState.buttonLatch, 0);
}

// Before stages 2 and 3 the game goes on: only the ship may change, and the
// latch left at the end is the stage's first fire cycle.
TEST_F(ShipSelectTest, LaterStagesKeepTheGameAndTheLatch)
{
    struct {
        bool held;
        int32_t latch;
    } const cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        SetUp();
        gameState.stage = 2;
        gameState.score = 5000;
        gameState.lives = 4;
        player.optionCount = 2;
        Confirm(PadDown);
        for (int frame = 2; frame <= 84; frame++)
            Frame(c.held || frame < 84 ? PadButton2 : 0);
        EXPECT_EQ(gameState.scene, SceneStageStart);
        EXPECT_EQ(player.x, 981);
        EXPECT_EQ(gameState.shipType, 1);
        EXPECT_EQ(gameState.score, 5000);
        EXPECT_EQ(gameState.lives, 4);
        EXPECT_EQ(player.optionCount, 2);
        EXPECT_EQ(gameState.buttonLatch, c.latch);
    }
}

} // namespace

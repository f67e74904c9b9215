#include "common/asset_handles.h"
#include "shell/frame_loop.h"
#include "shell/headless_fixture.h"

using BackgroundTest = HeadlessTest;

// The near layer moves one pixel left every second frame and wraps to 639;
// the far layer's x never changes.
TEST_F(BackgroundTest, NearLayerScrollsEverySecondFrameAndWraps)
{
    gameState.stage = 1;
    gameState.nearScrollX = 1;
    struct Step {
        int divider;
        int nearX;
    };
    const Step steps[] = {{1, 1}, {0, 0}, {1, 0}, {0, 639}, {1, 639}, {0, 638}};
    for (const Step& s : steps) {
        DrawBackground();
        EXPECT_EQ(gameState.scrollDivider, s.divider);
        EXPECT_EQ(gameState.nearScrollX, s.nearX);
        EXPECT_EQ(gameState.farScrollX, 0);
    }
}

class BackgroundLayersTest : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // Stage 1's layers are solid white: any use of them would show everywhere.
        farLayers[0] = Picture("white0.bmp", 640, 480, 255, 255, 255);
        nearLayers[0] = Picture("white1.bmp", 640, 480, 255, 255, 255);
        // Stage 2's layers are see-through black with a few lit columns.
        testfiles::WriteBmpPixels(folder.path / "bmp/far.bmp", 640, 480,
                                  [](int x, int) { return x == 10 || x == 20 ? 0x0000ffu : 0u; });
        testfiles::WriteBmpPixels(folder.path / "bmp/near.bmp", 640, 480, [](int x, int) {
            return x == 0 ? 0xff0000u : x == 639 ? 0x00ff00u : x == 550 ? 0xffff00u : 0u;
        });
        farLayers[1] = LoadGraphFile("bmp\\far.bmp");
        nearLayers[1] = LoadGraphFile("bmp\\near.bmp");
        farLayers[2] = nearLayers[2] = -1;
        ASSERT_GE(farLayers[1], 0);
        ASSERT_GE(nearLayers[1], 0);
    }
};

// With the near layer at x 100, its second copy at -540 fills the gap on the
// left, and the near layer is drawn over the far one.
TEST_F(BackgroundLayersTest, DrawsBothCopiesOfTheStagesLayersNearOverFar)
{
    gameState.stage = 2;
    gameState.nearScrollX = 100;
    ClearScreen();
    DrawBackground();
    ASSERT_EQ(gameState.nearScrollX, 100);
    const uint16_t red = MakeColor(255, 0, 0);
    const uint16_t green = MakeColor(0, 255, 0);
    const uint16_t yellow = MakeColor(255, 255, 0);
    for (int y : {0, 240, 479}) {
        EXPECT_EQ(Pixel(100, y), red);
        EXPECT_EQ(Pixel(99, y), green);
        EXPECT_EQ(Pixel(10, y), yellow); // near column 550 of the left copy over far column 10
        EXPECT_EQ(Pixel(20, y), MakeColor(0, 0, 255));
        EXPECT_EQ(Pixel(300, y), 0);
    }
}

TEST_F(BackgroundLayersTest, StageWithoutLayersDrawsNothingButScrolls)
{
    for (int stage : {0, 4, -1}) {
        gameState.stage = stage;
        gameState.scrollDivider = 1;
        gameState.nearScrollX = 5;
        ClearScreen();
        DrawBackground();
        EXPECT_EQ(gameState.nearScrollX, 4);
        for (int x : {0, 10, 320, 639}) {
            EXPECT_EQ(Pixel(x, 240), 0) << "stage " << stage;
        }
    }
}

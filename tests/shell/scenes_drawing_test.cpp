// What the scenes put on the headless screen where a choice of layout or row
// is easy to get wrong. No pictures are loaded: only the shapes are drawn.
#include "scene_fixture.h"

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

class SceneDrawingTest : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        SelectHeadlessBackend(true);
        ASSERT_EQ(InitLibrary(), 0);
    }
    void TearDown() override { EndLibrary(); }

    static unsigned int Pixel(int x, int y) { return BackBufferPixels()[y * ScreenWidth + x]; }

    void DrawFrame(int32_t pad = 0)
    {
        ClearScreen();
        Frame(pad);
    }
};

// Title layout 1 (white panels) stays under the game start and the ranking
// opening only when it was the layout just left, i.e. titleVariant is now 0.
TEST_F(SceneDrawingTest, LayoutOneUnderStartsAndOpeningByVariant)
{
    unsigned int const white = MakeColor(255, 255, 255);
    for (int32_t scene : {SceneGameStart, SceneOpenRanking}) {
        for (int32_t variant : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "scene " << scene << " variant " << variant);
            SceneTest::SetUp();
            Enter(scene);
            titleVariant = variant;
            DrawFrame();
            EXPECT_EQ(Pixel(300, 100) == white, variant == 0);
            EXPECT_EQ(Pixel(300, 400) == white, variant == 0);
        }
    }
    // The demo start draws no layout.
    SceneTest::SetUp();
    Enter(SceneDemoStart);
    DrawFrame();
    EXPECT_NE(Pixel(300, 100), white);
}

// The start frame closes in from the edge: after the step, at 10 t.
TEST_F(SceneDrawingTest, StartFrameClosesInTenPixelsAFrame)
{
    unsigned int const blue = MakeColor(45, 45, 255);
    titleVariant = 1;
    Enter(SceneGameStart);
    for (int t = 1; t <= 28; t++) {
        DrawFrame();
        if (t < 24) { // from 24 on the corners have crossed
            ASSERT_EQ(Pixel(10 * t, 10 * t), blue) << t;
            ASSERT_EQ(Pixel(10 * t - 1, 10 * t), 0u) << t;
        }
    }
    DrawFrame(); // the last frame: the whole screen's edge
    EXPECT_EQ(Pixel(0, 0), blue);
    EXPECT_EQ(Pixel(639, 479), blue);
}

// The flame behind the flying ship sits at y 107 for the upper ship and 343
// for the lower, 70 pixels behind it, in frames where the fly-off count mod 3 is 1.
TEST_F(SceneDrawingTest, FlameBehindTheFlyingShip)
{
    unsigned int const flame = MakeColor(250, 250, 10);
    struct {
        int32_t ship;
        int flameY;
    } const cases[] = {{0, 107}, {1, 343}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ship);
        SceneTest::SetUp();
        Enter(SceneShipSelect);
        gameState.shipType = c.ship;
        player.x = 120;
        DrawFrame(PadButton1); // confirms: fly-off count 1, flame drawn
        EXPECT_EQ(Pixel(50, c.flameY), flame);
        EXPECT_EQ(Pixel(50, c.flameY - 39), flame);
        EXPECT_NE(Pixel(50, c.flameY - 40), flame);
        DrawFrame(PadButton1); // count 2: no flame
        EXPECT_NE(Pixel(50, c.flameY), flame);
    }
}

} // namespace

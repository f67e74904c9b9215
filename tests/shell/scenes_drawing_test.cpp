// What the scenes put on the headless screen where a choice of layout or row
// is easy to get wrong. No pictures are loaded: only the shapes are drawn.
#include "scene_fixture.h"

#include <vector>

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

// Pixels that place each scene's shapes: every edge of each outline (right and
// bottom edges one pixel inside), the colours, and the side a shape must not
// reach. A wrong corner, offset or colour shows up here.
TEST_F(SceneDrawingTest, ShapesOfEachScene)
{
    struct Probe {
        int x, y;
        unsigned int color;
        bool is = true; // false: the pixel must not have this colour
    };
    struct Case {
        const char* name;
        int32_t scene;
        void (*prepare)();
        std::vector<Probe> probes;
    };
    unsigned int const dark = MakeColor(10, 10, 10);
    unsigned int const edge = MakeColor(2, 22, 182);
    unsigned int const green = MakeColor(45, 255, 45);
    unsigned int const scan = MakeColor(13, 185, 13);
    unsigned int const scan1 = MakeColor(13, 100, 13);
    unsigned int const scan2 = MakeColor(13, 56, 13);
    unsigned int const cursor = MakeColor(45, 255, 255);
    unsigned int const backdrop = MakeColor(11, 11, 11);
    unsigned int const barEdge = MakeColor(0, 100, 30);
    unsigned int const barLit = MakeColor(0, 220, 150);
    unsigned int const bright = MakeColor(10, 200, 175);
    unsigned int const dim = MakeColor(10, 100, 125);
    unsigned int const faint = MakeColor(10, 50, 55);
    Case const cases[] = {
        {"to ship select", SceneToShipSelect, [] {}, {{0, 0, dark}, {639, 479, dark}}},
        {"stage start", SceneStageStart, [] {}, {{0, 0, dark}, {639, 479, dark}}},
        {"to title", SceneToTitle, [] {}, {{0, 0, dark}, {639, 479, dark}}},
        {"title layout 0",
         SceneTitle,
         [] { gameState.buttonLatch = 1; },
         {{25, 200, edge},
          {614, 200, edge},
          {300, 65, edge},
          {300, 429, edge},
          {24, 200, edge, false}}},
        {"opening ranking at t 10",
         SceneOpenRanking,
         [] {
             gameState.sceneTimer = 10;
             titleVariant = 1;
         },
         {{240, 240, green},
          {399, 240, green},
          {320, 190, green},
          {320, 289, green},
          {190, 240, green},
          {449, 240, green},
          {320, 140, green},
          {320, 339, green},
          {239, 240, green, false}}},
        {"closing ranking at t 10",
         SceneCloseRanking,
         [] { gameState.sceneTimer = 10; },
         {{80, 240, edge},
          {559, 240, edge},
          {320, 50, edge},
          {320, 429, edge},
          {130, 240, edge},
          {509, 240, edge},
          {320, 100, edge},
          {320, 379, edge},
          {79, 240, edge, false}}},
        {"ranking, line moving right",
         SceneRanking,
         [] {
             gameState.sceneTimer = 300;
             rankingInserted = 1;
             newRankRow = 10;
         },
         {{45, 240, edge},
          {594, 240, edge},
          {320, 30, edge},
          {320, 439, edge},
          {300, 240, scan},
          {290, 240, scan1},
          {280, 240, scan2},
          {310, 240, scan1, false},
          {320, 240, scan2, false}}},
        {"ranking, line moving left",
         SceneRanking,
         [] {
             gameState.sceneTimer = 300;
             gameState.sceneFlag = 1;
             rankingInserted = 1;
             newRankRow = 10;
         },
         {{300, 240, scan},
          {310, 240, scan1},
          {320, 240, scan2},
          {290, 240, scan1, false},
          {280, 240, scan2, false}}},
        {"cursor on the upper ship at t 0",
         SceneShipSelect,
         [] { gameState.buttonLatch = 1; },
         {{90, 125, cursor},
          {149, 125, cursor},
          {120, 105, cursor},
          {120, 144, cursor},
          {120, 145, cursor, false},
          {120, 350, cursor, false}}},
        {"cursor on the lower ship at t 5",
         SceneShipSelect,
         [] {
             gameState.buttonLatch = 1;
             gameState.shipType = 1;
             gameState.sceneTimer = 5;
         },
         {{80, 350, cursor},
          {159, 350, cursor},
          {120, 320, cursor},
          {120, 379, cursor},
          {79, 350, cursor, false},
          {120, 125, cursor, false}}},
        {"lit band of the lower ship",
         SceneShipSelect,
         [] {
             gameState.buttonLatch = 1;
             gameState.shipType = 1;
             gameState.sceneFlag = 1;
             gameState.sceneTimer = 1; // the next count, 2, draws no flame
             player.x = 120;
         },
         {{150, 345, barEdge},
          {157, 331, barEdge},
          {157, 345, barLit},
          {170, 345, backdrop},
          {637, 345, barLit},
          {300, 313, dim},
          {300, 314, dim},
          {300, 315, bright},
          {300, 375, bright},
          {300, 376, dim},
          {300, 377, faint},
          {300, 312, backdrop},
          {149, 315, backdrop},
          {157, 105, backdrop}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTest::SetUp();
        Enter(c.scene);
        c.prepare();
        DrawFrame();
        for (const Probe& p : c.probes) {
            if (p.is)
                EXPECT_EQ(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
            else
                EXPECT_NE(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
        }
    }
}

} // namespace

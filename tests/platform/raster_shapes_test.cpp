/*
 * Checks the box, line, circle and pixel calls and the colour packing against exact pixel sets on
 * the fixture's back buffer. Each test clears the screen, draws in a nonzero colour, then compares
 * the pixels gathered by Drawn with a set listed by hand or built by ReferenceCircle. Boxes and
 * lines cover their minimum corner up to but not including their maximum, whichever end comes
 * first, and every shape clips at the screen's edges.
 */
#include "draw_fixture.h"

#include <cstdint>
#include <set>
#include <utility>

namespace {

using Shapes = DrawFixture;
using Pixels = std::set<std::pair<int, int>>;

// Gathers every nonzero back-buffer pixel as an (x, y) pair, so a shape drawn on a cleared screen
// reads back as exactly the pixels it touched; a pixel drawn in colour 0 would not show.
Pixels Drawn()
{
    Pixels p;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (backBuffer[y * ScreenWidth + x] != 0) {
                p.insert({x, y});
            }
        }
    }
    return p;
}

// Colours pack as 5-6-5 bits with red highest: each channel is clamped to 0..255 and its low bits
// dropped, e.g. 8,4,8 gives 1<<11 | 1<<5 | 1 = 0x0821, and 300,-5,1000 clamps to 255,0,255 =
// 0xF81F.
TEST(MakeColorTest, DropsLowBitsAndClamps)
{
    struct Case {
        int r, g, b;
        unsigned expected;
    } cases[] = {
        {0, 0, 0, 0x0000},   {255, 255, 255, 0xFFFF}, {255, 0, 0, 0xF800},
        {0, 255, 0, 0x07E0}, {0, 0, 255, 0x001F},     {7, 3, 7, 0x0000},
        {8, 4, 8, 0x0821},   {0, 100, 255, 0x033F},   {300, -5, 1000, 0xF81F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeColor(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(Shapes, ClearScreenZeroesEverything)
{
    DrawBox(0, 0, 640, 480, 0xFFFF, 1);
    ClearScreen();
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(Shapes, BoxCoversMinToMaxExcludedWhicheverCornerComesFirst)
{
    struct Case {
        int x1, y1, x2, y2;
    } orders[] = {{10, 20, 15, 24}, {15, 24, 10, 20}, {15, 20, 10, 24}, {10, 24, 15, 20}};
    for (int fill = 0; fill <= 1; ++fill) {
        for (const Case& c : orders) {
            ClearScreen();
            DrawBox(c.x1, c.y1, c.x2, c.y2, 0xFFFF, fill);
            Pixels expected;
            for (int y = 20; y < 24; ++y) {
                for (int x = 10; x < 15; ++x) {
                    // The outline is the first and last column and row inside the half-open box,
                    // so x 14 and y 23 rather than 15 and 24.
                    bool ring = x == 10 || x == 14 || y == 20 || y == 23;
                    if (fill || ring) {
                        expected.insert({x, y});
                    }
                }
            }
            EXPECT_EQ(Drawn(), expected) << "fill " << fill << " from " << c.x1 << "," << c.y1;
        }
    }
}

TEST_F(Shapes, EmptyBoxDrawsNothing)
{
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{10, 10, 10, 20}, {10, 10, 20, 10}, {5, 5, 5, 5}};
    for (const Case& c : cases) {
        for (int fill = 0; fill <= 1; ++fill) {
            DrawBox(c.x1, c.y1, c.x2, c.y2, 0xFFFF, fill);
        }
    }
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(Shapes, ThinTranslucentOutlineBlendsEachPixelOnce)
{
    // A one-pixel-wide outline is a column; blending twice would darken it.
    DrawBox(0, 0, 640, 480, MakeColor(0, 0, 248), 1);
    SetBlendMode(BlendAlpha, 128);
    // From x 5 to 6 the box's left and right columns are the same column, x 5.
    DrawBox(5, 5, 6, 10, 0x0000, 0);
    DrawBox(20, 5, 30, 6, 0x0000, 0);
    // The blue background stores 248>>3 = 31; black at opacity 128 leaves 31*127/255 = 15 after
    // one blend, while a second blend would give 15*127/255 = 7.
    uint16_t once = uint16_t((31 * 127) / 255);
    for (int y = 5; y < 10; ++y) {
        EXPECT_EQ(At(5, y), once) << y;
    }
    for (int x = 20; x < 30; ++x) {
        EXPECT_EQ(At(x, 5), once) << x;
    }
}

TEST_F(Shapes, BoxesClipAtEveryEdge)
{
    DrawBox(-50, -50, 3, 2, 0xFFFF, 1);     // top left
    DrawBox(637, 478, 900, 900, 0xFFFF, 1); // bottom right
    DrawBox(-100, 200, 100000, 201, 0xFFFF, 1);
    // Clipped to the screen each corner box keeps 3 by 2 pixels, and the row at y 200 keeps all
    // 640.
    EXPECT_EQ(CountNonZero(), 3 * 2 + 3 * 2 + 640);
    ClearScreen();
    // The loading screen's frame and an outline reaching past every edge.
    DrawBox(-10, -10, 650, 490, 0xFFFF, 0);
    // Every side of this frame lies off the screen, so its outline draws nothing even though the
    // box covers the whole screen.
    EXPECT_EQ(CountNonZero(), 0);
    DrawBox(20, 20, 620, 460, MakeColor(0, 100, 255), 0);
    // Top and bottom rows hold 600 pixels each; each side column holds 440 rows less the 2 corners
    // already counted.
    EXPECT_EQ(CountNonZero(), 2 * 600 + 2 * 438);
    EXPECT_EQ(At(619, 459), MakeColor(0, 100, 255));
    EXPECT_EQ(At(620, 459), 0);
}

TEST_F(Shapes, LinesAreTheSameWhicheverEndComesFirst)
{
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{0, 0, 4, 2},     {3, 50, 100, 7},    {10, 10, 13, 90}, {200, 5, 190, 300},
                 {7, 7, 7, 20},    {7, 20, 40, 20},    {0, 0, 30, 30},   {-50, 400, 700, -30},
                 {630, 3, 650, 9}, {100, 100, 99, 101}};
    for (const Case& c : cases) {
        ClearScreen();
        DrawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFF);
        Pixels forward = Drawn();
        ClearScreen();
        DrawLine(c.x2, c.y2, c.x1, c.y1, 0xFFFF);
        EXPECT_EQ(Drawn(), forward) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_FALSE(forward.empty());
    }
}

TEST_F(Shapes, LinePixelsAndExcludedEnd)
{
    DrawLine(0, 0, 4, 2, 0xFFFF);
    // Four pixels for a run of 4: the end at 4,2 is left out, and the half rows at x 1 and x 3
    // land on the next row.
    EXPECT_EQ(Drawn(), (Pixels{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
    ClearScreen();
    DrawLine(2, 10, 2, 6, 0xFFFF); // vertical: the lower-y end is first
    EXPECT_EQ(Drawn(), (Pixels{{2, 6}, {2, 7}, {2, 8}, {2, 9}}));
    ClearScreen();
    // Only the larger x end, 640, is left out, so a full row of 640 pixels is drawn.
    DrawLine(640, 27, 0, 27, 0xFFFF);
    EXPECT_EQ(CountNonZero(), 640);
    ClearScreen();
    // A line whose ends coincide has no length and draws nothing.
    DrawLine(5, 5, 5, 5, 0xFFFF);
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(Shapes, LongLinesClipToTheScreen)
{
    DrawLine(-100000, -100000, 100000, 100000, 0xFFFF);
    Pixels expected;
    // The diagonal leaves the screen at its bottom, so only x below 480 have a y on it.
    for (int i = 0; i < 480; ++i) {
        expected.insert({i, i});
    }
    EXPECT_EQ(Drawn(), expected);
    ClearScreen();
    DrawLine(320, -2000000, 320, 2000000, 0xFFFF);
    EXPECT_EQ(CountNonZero(), 480);
}

// The disk and ring as their rules state them, over every screen pixel.
Pixels ReferenceCircle(int cx, int cy, int r, bool fill)
{
    // Squares are taken in 64 bits, so radii up to 2e9 do not overflow.
    auto inside = [&](int64_t x, int64_t y) {
        int64_t dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= int64_t(r) * r;
    };
    Pixels p;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            // A pixel is on the ring when a 4-neighbour falls outside the disk; neighbours off the
            // screen are tested against the disk too, so the screen's border never makes ring
            // pixels. For r 1 the centre's four neighbours are inside, so the ring leaves out the
            // centre.
            bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (fill || edge) {
                p.insert({x, y});
            }
        }
    }
    return p;
}

TEST_F(Shapes, CirclesFollowTheDiskRuleEvenWhenClipped)
{
    struct Case {
        int x, y, r;
    } cases[] = {{100, 100, 0},  {100, 100, 1},   {100, 100, 2},    {200, 200, 7},
                 {320, 240, 50}, {0, 0, 30},      {639, 479, 13},   {-20, 240, 40},
                 {320, 500, 60}, {700, -40, 100}, {320, 240, 5000}, {-2500, 240, 3000}};
    for (const Case& c : cases) {
        for (int fill = 0; fill <= 1; ++fill) {
            ClearScreen();
            DrawCircle(c.x, c.y, c.r, 0xFFFF, fill);
            EXPECT_EQ(Drawn(), ReferenceCircle(c.x, c.y, c.r, fill))
                << c.x << "," << c.y << " r " << c.r << " fill " << fill;
        }
    }
}

TEST_F(Shapes, SmallCircles)
{
    DrawCircle(10, 10, 0, 0xFFFF, 0);
    EXPECT_EQ(Drawn(), (Pixels{{10, 10}}));
    ClearScreen();
    DrawCircle(10, 10, 1, 0xFFFF, 1);
    EXPECT_EQ(Drawn(), (Pixels{{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}}));
    ClearScreen();
    DrawCircle(10, 10, 1, 0xFFFF, 0);
    EXPECT_EQ(Drawn(), (Pixels{{10, 9}, {9, 10}, {11, 10}, {10, 11}}));
}

TEST_F(Shapes, NegativeAndHugeRadii)
{
    DrawCircle(320, 240, -1, 0xFFFF, 1);
    DrawCircle(320, 240, -100000, 0xFFFF, 0);
    EXPECT_EQ(CountNonZero(), 0);
    // Far beyond the screen: covers all of it filled, none of it as an outline.
    DrawCircle(320, 240, 2000000000, 0xFFFF, 0);
    EXPECT_EQ(CountNonZero(), 0);
    DrawCircle(320, 240, 2000000000, 0xFFFF, 1);
    // At radius 2e9 every screen pixel and its neighbours lie inside the disk, hence no ring
    // pixels and all 640 by 480 filled.
    EXPECT_EQ(CountNonZero(), ScreenWidth * ScreenHeight);
}

TEST_F(Shapes, PixelsOffTheScreenAreIgnored)
{
    struct Case {
        int x, y;
        bool drawn;
    } cases[] = {{0, 0, true},   {639, 479, true}, {-1, 0, false},    {640, 0, false},
                 {0, -1, false}, {0, 480, false},  {-99999, 5, false}};
    // Only 0..639 by 0..479 take a pixel; a point outside, however far, changes nothing.
    for (const Case& c : cases) {
        ClearScreen();
        DrawPixel(c.x, c.y, 0x1234);
        EXPECT_EQ(CountNonZero(), c.drawn ? 1 : 0) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(At(c.x, c.y), 0x1234);
        }
    }
}

} // namespace

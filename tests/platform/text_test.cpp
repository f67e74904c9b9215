/*
 * Tests of text drawing on the back buffer: which colours a string leaves and where, how the edge
 * colour rings the letters, and how brightness, clipping and empty or null text are handled.
 * Histogram counts the drawn colours after each call.
 */
#include "draw_fixture.h"

#include <map>

namespace {

using Text = DrawFixture;

// Counts each non-zero back-buffer pixel by colour; 0 is the background, so one entry means one
// colour was drawn.
std::map<uint16_t, int> Histogram()
{
    std::map<uint16_t, int> h;
    for (uint16_t p : backBuffer) {
        if (p != 0) {
            ++h[p];
        }
    }
    return h;
}

TEST_F(Text, DrawsOnlyTheTextColourNearTheTopLeft)
{
    unsigned c = MakeColor(0, 100, 255);
    EXPECT_EQ(DrawString(270, 390, "now loading.", c, 0), 0);
    auto h = Histogram();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_GT(h[uint16_t(c)], 50);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (At(x, y) != 0) {
                EXPECT_TRUE(x >= 270 && x < 270 + 120 && y >= 390 && y < 390 + 20) << x << "," << y;
            }
        }
    }
}

TEST_F(Text, EdgeSurroundsTheLettersWithoutCoveringThem)
{
    DrawString(10, 10, "AB", 0xFFFF, 0);
    std::vector<uint16_t> plain = Screen();
    ClearScreen();
    DrawString(10, 10, "AB", 0xFFFF, 0x001F);
    auto h = Histogram();
    // Each white pixel of the plain drawing stays white with an edge, so the edge covers no letter
    // pixel.
    EXPECT_EQ(h[0xFFFF], int(std::count(plain.begin(), plain.end(), 0xFFFF)));
    EXPECT_GT(h[0x001F], 0);
    // Every edge pixel touches a letter pixel.
    for (int y = 1; y < 40; ++y) {
        // Starting at 1 keeps the neighbours at -1 inside the buffer.
        for (int x = 1; x < 60; ++x) {
            if (At(x, y) != 0x001F) {
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    touches |= plain[(y + dy) * ScreenWidth + x + dx] == 0xFFFF;
                }
            }
            EXPECT_TRUE(touches) << x << "," << y;
        }
    }
}

TEST_F(Text, FollowsBrightnessAndClipsAndIgnoresEmptyText)
{
    SetDrawBrightness(0, 255, 255);
    DrawString(0, 0, "X", 0xFFFF, 0);
    auto h = Histogram();
    ASSERT_EQ(h.size(), 1u);
    // Red brightness 0 clears white's five red bits and keeps green and blue: 0xFFFF becomes
    // 0x07FF.
    EXPECT_EQ(h.begin()->first, 0x07FF);
    ClearScreen();
    DrawString(-5, -5, "Hello", 0xFFFF, 0x0001);
    DrawString(630, 470, "Hello", 0xFFFF, 0x0001);
    DrawString(10, 10, "", 0xFFFF, 0x0001);
    DrawString(10, 10, nullptr, 0xFFFF, 0x0001);
    // Only the two clipped strings can leave pixels; the empty and null strings need only return.
    EXPECT_GT(CountNonZero(), 0);
}

} // namespace

/*
 * Checks the shared draw state that every shape, picture and text call reads: a blend mode with an
 * opacity and a per-channel brightness. Results are exact 5-6-5 words. Brightness scales the
 * source first, then the blend mixes it with the screen. Both truncate each 5- or 6-bit channel as
 * channel * weight / 255. The state lasts until it is set again or ResetDrawState restores opaque,
 * full-brightness drawing. A last test compares long spans against pixels drawn one by one.
 */
#include "draw_fixture.h"

#include <map>

namespace {

using DrawingState = DrawFixture;

// Each shape and picture operation covering (10, 10) with colour c.
void DrawEverywayAt10(unsigned c, int picture)
{
    // The box is half-open, so (10, 10, 11, 11) covers just (10, 10). Each later call lands on the
    // next column, so x = 10..18 each get one operation.
    DrawBox(10, 10, 11, 11, c, 1);
    DrawPixel(11, 10, c);
    DrawLine(12, 10, 13, 10, c);
    DrawCircle(13, 10, 0, c, 1);
    DrawGraph(14, 10, picture, 1);
    DrawRotaGraph(15, 10, 1.0, 0.0, picture, 1, 0);
    DrawRotaGraph(17, 11, 1.0, 3.14159265358979, picture, 1, 0); // half turn: (16, 10)
    DrawExtendGraph(17, 10, 18, 11, picture, 1);
    DrawMirrorGraph(18, 10, picture, 1);
}

TEST_F(DrawingState, BlendFormulaPerChannel)
{
    struct Case {
        uint16_t source, destination;
        int mode, opacity;
        uint16_t expected;
    } cases[] = {
        {0xFFFF, 0x0000, 1, 128, 0x7BEF}, // 31*128/255, 63*128/255, 31*128/255
        {0x0000, 0xFFFF, 1, 100, 0x94D2}, // 31*155/255, 63*155/255, 31*155/255
        {0xFFFF, 0x0000, 1, 255, 0xFFFF},
        {0xFFFF, 0x1234, 1, 300, 0xFFFF}, // above 255: the source exactly
        {0xFFFF, 0x1234, 1, 0, 0x1234},   // nothing visible
        {0xFFFF, 0x1234, 1, -1, 0x1234},
        {0xFFFF, 0x1234, 1, -1000, 0x1234},
        {0x5A5A, 0x5A5A, 1, 77, 0x5A5A},  // equal source and destination stay
        {0x5A5A, 0x1234, 0, -50, 0x5A5A}, // mode 0 is opaque whatever the opacity
        {0x5A5A, 0x1234, 7, 10, 0x5A5A},  // unknown modes are opaque
    };
    // Each case starts from a screen filled with the destination and resets the state afterwards,
    // so no case's mode leaks into the next.
    for (const Case& c : cases) {
        ClearScreen();
        DrawBox(0, 0, 640, 480, c.destination, 1);
        SetBlendMode(c.mode, c.opacity);
        // The one-pixel box at (100, 100) leaves (101, 100) as the destination, which the second
        // check uses to catch a box drawn wider than half-open.
        DrawBox(100, 100, 101, 101, c.source, 1);
        ResetDrawState();
        EXPECT_EQ(At(100, 100), c.expected)
            << std::hex << c.source << " over " << c.destination << std::dec << " p " << c.opacity;
        EXPECT_EQ(At(101, 100), c.destination);
    }
}

TEST_F(DrawingState, BlendAndBrightnessReachEveryOperation)
{
    int white = LoadRows({"W"});
    struct Case {
        int mode, opacity, red, green, blue;
        uint16_t expected;
    } cases[] = {
        {0, 0, 255, 255, 255, 0xFFFF}, {1, 128, 255, 255, 255, 0x7BEF},
        {0, 0, 128, 255, 0, 0x7FE0},   // 31*128/255 = 15, green full, blue 0
        {1, 128, 128, 255, 0, 0x3BE0}, // brightness first, then blended over black
        {0, 0, 300, -4, 255, 0xF81F},  // brightness clamped to 0..255
    };
    // Example: brightness (128, 255, 0) on white gives red 31*128/255 = 15, green 63, blue 0,
    // which is 0x7FE0. Blending that at 128 over black gives red 15*128/255 = 7 and green 31,
    // which is 0x3BE0.
    for (const Case& c : cases) {
        ClearScreen();
        SetBlendMode(c.mode, c.opacity);
        SetDrawBrightness(c.red, c.green, c.blue);
        DrawEverywayAt10(0xFFFF, white);
        for (int x = 10; x <= 18; ++x) {
            EXPECT_EQ(At(x, 10), c.expected) << "x " << x << " mode " << c.mode << " bright "
                                             << c.red << "," << c.green << "," << c.blue;
        }
    }
}

// The hole in a picture is decided by its own colour before brightness. Darkening white to black
// still draws it, while the '.' keeps showing 0x1111.
TEST_F(DrawingState, DarkenedPicturesKeepTheirHoles)
{
    int g = LoadRows({"W.W"});
    DrawBox(0, 0, 640, 480, 0x1111, 1);
    SetDrawBrightness(0, 0, 0);
    DrawGraph(0, 0, g, 1);
    DrawRotaGraph(100, 100, 2.0, 0.5, g, 1, 0);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(1, 0), 0x1111);
    EXPECT_EQ(At(2, 0), 0);
}

// Two pixels drawn after one SetBlendMode and SetDrawBrightness both carry them. Changing only the
// brightness keeps the blend at 128, so white gives 0x7BEF.
TEST_F(DrawingState, StateStaysUntilChangedOrReset)
{
    SetBlendMode(BlendAlpha, 128);
    SetDrawBrightness(128, 255, 0);
    DrawPixel(0, 0, 0xFFFF);
    DrawPixel(1, 0, 0xFFFF);
    EXPECT_EQ(At(0, 0), 0x3BE0);
    EXPECT_EQ(At(1, 0), 0x3BE0);
    SetDrawBrightness(255, 255, 255);
    DrawPixel(2, 0, 0xFFFF);
    EXPECT_EQ(At(2, 0), 0x7BEF);
    SetBlendMode(BlendAlpha, 128);
    SetDrawBrightness(0, 0, 0);
    ResetDrawState();
    DrawPixel(3, 0, 0xFFFF);
    EXPECT_EQ(At(3, 0), 0xFFFF);
}

// A negative opacity leaves the whole screen unchanged under every operation, text included.
TEST_F(DrawingState, NegativeOpacityLeavesTheScreenAsItWas)
{
    int g = LoadRows({"WR", "GB"});
    DrawBox(0, 0, 640, 480, 0x4321, 1);
    std::vector<uint16_t> before = Screen();
    SetBlendMode(BlendAlpha, -20);
    DrawBox(0, 0, 640, 480, 0xFFFF, 1);
    DrawCircle(320, 240, 100, 0xFFFF, 0);
    DrawLine(0, 0, 600, 400, 0xFFFF);
    DrawGraph(5, 5, g, 1);
    DrawRotaGraph(50, 50, 3.0, 1.0, g, 1, 0);
    DrawExtendGraph(0, 0, 640, 480, g, 0);
    DrawString(10, 10, "now loading.", 0xFFFF, 0x1234);
    EXPECT_TRUE(Screen() == before);
}

// Spans are worked eight pixels at a time; every pixel of a long span must
// come out as a single pixel drawn on its own would.
TEST_F(DrawingState, LongSpansMatchSinglePixels)
{
    // 37 pixels starting at x = 3 is four groups of eight plus five left over, and the start is
    // not on a group boundary.
    std::string colours(37, 'W');
    const char letters[] = "RGBWYCMg";
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = letters[i % 8];
    }
    int g = LoadRows({colours});
    struct Case {
        int opacity, red, green, blue;
    } cases[] = {{128, 255, 255, 255}, {255, 60, 200, 255}, {30, 255, 0, 90}, {254, 255, 255, 255}};
    for (const Case& c : cases) {
        // The same mixed destination on rows 0 to 3.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                // This gives a varied destination per column, the same on all four rows, so each
                // row pair differs only in how it was drawn.
                backBuffer[y * ScreenWidth + x] = uint16_t(uint32_t(x + 1) * 2654435761u >> 16);
            }
        }
        SetBlendMode(BlendAlpha, c.opacity);
        SetDrawBrightness(c.red, c.green, c.blue);
        DrawBox(3, 0, 40, 1, 0x5AF3, 1); // one span
        for (int x = 3; x < 40; ++x) {
            DrawPixel(x, 1, 0x5AF3); // pixel by pixel
        }
        DrawGraph(3, 2, g, 1);              // a picture's runs
        DrawExtendGraph(3, 3, 40, 4, g, 1); // the same picture pixel by pixel
        // Columns 40..44 lie past the span, and both rows must still hold the same untouched
        // pattern there.
        for (int x = 0; x < 45; ++x) {
            EXPECT_EQ(At(x, 0), At(x, 1)) << "box x " << x << " p " << c.opacity;
            EXPECT_EQ(At(x, 2), At(x, 3)) << "picture x " << x << " p " << c.opacity;
        }
        // This confirms the box changed (3, 0) from its pattern value, so the equal rows cannot
        // come from nothing being drawn.
        EXPECT_NE(At(3, 0), uint16_t(uint32_t(4) * 2654435761u >> 16));
    }
}

} // namespace

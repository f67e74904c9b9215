/*
 * Tests loading pictures and drawing them with DrawGraph, DrawMirrorGraph, DrawExtendGraph and
 * DrawRotaGraph. Pictures come from letter rows through the fixture's LoadRows or from BMP files.
 * Expected pixels are worked out independently, either from the rows through LetterColor or from
 * offsets traced in the test. On a cleared screen, CountNonZero then catches anything drawn beyond
 * them. With the last flag at 1, black pixels are holes that keep the screen; at 0 they are drawn.
 * Clipping, bad handles, degenerate sizes and failed loads each draw nothing.
 */
#include "draw_fixture.h"

#include <cmath>
#include <cstring>

namespace {

using Pictures = DrawFixture;

// An asymmetric 3 x 2 picture with a hole (black) in it.
const std::vector<std::string> Small = {
    "RG.",
    "BWY",
};

// The picture's pixels as they should land with their top left at (x, y).
void ExpectAt(const std::vector<std::string>& rows, int x, int y, bool mirror = false)
{
    int w = int(rows[0].size());
    for (int v = 0; v < int(rows.size()); ++v) {
        for (int u = 0; u < w; ++u) {
            // When mirrored, screen column u shows source column w - 1 - u.
            char c = rows[v][mirror ? w - 1 - u : u];
            EXPECT_EQ(backBuffer[(y + v) * ScreenWidth + x + u], LetterColor(c))
                << "at " << x + u << "," << y + v;
        }
    }
}

int CountNonZeroPixels(const std::vector<std::string>& rows)
{
    int n = 0;
    for (const std::string& r : rows) {
        for (char c : r) {
            // Only non-black pixels count, which is what a transparent draw leaves on a cleared
            // screen.
            n += LetterColor(c) != 0;
        }
    }
    return n;
}

TEST_F(Pictures, DrawGraphPutsTheTopLeftCornerAndSkipsBlack)
{
    int g = LoadRows(Small);
    ASSERT_GE(g, 0);
    DrawBox(0, 0, 640, 480, 0x0841, 1);
    DrawGraph(10, 20, g, 1);
    EXPECT_EQ(At(12, 20), 0x0841); // the hole shows what was there
    EXPECT_EQ(At(10, 20), LetterColor('R'));
    EXPECT_EQ(At(12, 21), LetterColor('Y'));
    ClearScreen();
    DrawBox(0, 0, 640, 480, 0x0841, 1);
    DrawGraph(10, 20, g, 0); // opaque: black is drawn
    EXPECT_EQ(At(12, 20), 0);
}

TEST_F(Pictures, MirrorSwapsLeftAndRight)
{
    int g = LoadRows(Small);
    DrawMirrorGraph(100, 50, g, 1);
    ExpectAt(Small, 100, 50, true);
    ClearScreen();
    DrawMirrorGraph(100, 50, g, 0);
    ExpectAt(Small, 100, 50, true);
}

TEST_F(Pictures, ClippedAtEveryEdge)
{
    const std::vector<std::string> rows = {
        "RGBWY",
        "G.C.M",
        "BWYgR",
    };
    int g = LoadRows(rows);
    struct Case {
        int x, y;
    } cases[] = {{-2, 10},   {637, 10}, {10, -1}, {10, 478}, {-4, -2},
                 {638, 478}, {-5, 0},   {640, 0}, {0, 480},  {0, -3}};
    for (int mirror = 0; mirror <= 1; ++mirror) {
        for (int trans = 0; trans <= 1; ++trans) {
            for (const Case& c : cases) {
                ClearScreen();
                if (mirror) {
                    DrawMirrorGraph(c.x, c.y, g, trans);
                } else {
                    DrawGraph(c.x, c.y, g, trans);
                }
                int expected = 0;
                for (int v = 0; v < 3; ++v) {
                    for (int u = 0; u < 5; ++u) {
                        int x = c.x + u, y = c.y + v;
                        // Off-screen source pixels are skipped here, and CountNonZero then checks
                        // that none of them wrapped onto another row.
                        if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) {
                            continue;
                        }
                        uint16_t want = LetterColor(rows[v][mirror ? 4 - u : u]);
                        EXPECT_EQ(At(x, y), want) << c.x << "," << c.y << " m" << mirror;
                        expected += want != 0;
                    }
                }
                EXPECT_EQ(CountNonZero(), expected) << c.x << "," << c.y << " m" << mirror;
            }
        }
    }
}

TEST_F(Pictures, MissingOrInvalidHandlesDrawNothing)
{
    LoadRows(Small);
    // Only handle 0 exists, so 1 and 999 are unused. The last value is INT_MIN, written this way
    // because 2147483648 does not fit an int.
    int handles[] = {-1, 1, 999, -5, -2147483647 - 1};
    for (int h : handles) {
        EXPECT_EQ(DrawGraph(10, 10, h, 1), -1) << h;
        EXPECT_EQ(DrawMirrorGraph(10, 10, h, 1), -1) << h;
        EXPECT_EQ(DrawExtendGraph(10, 10, 50, 50, h, 1), -1) << h;
        EXPECT_EQ(DrawRotaGraph(100, 100, 2.0, 0.3, h, 1, 0), -1) << h;
    }
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(Pictures, ExtendStretchesOverTheHalfOpenRectangle)
{
    int g = LoadRows(Small);
    // Doubling 3 x 2 to 6 x 4 makes each source pixel a 2 x 2 block. The five non-black pixels
    // give 20.
    DrawExtendGraph(10, 10, 16, 14, g, 1); // twice the size
    for (int y = 10; y < 14; ++y) {
        for (int x = 10; x < 16; ++x) {
            EXPECT_EQ(At(x, y), LetterColor(Small[(y - 10) / 2][(x - 10) / 2])) << x << "," << y;
        }
    }
    EXPECT_EQ(CountNonZero(), 5 * 4);
    ClearScreen();
    // Sampled at destination centres: 7 columns over 3 give 0,0,1,1,1,2,2 (u = (2i+1)*3/14).
    DrawExtendGraph(0, 0, 7, 2, g, 0);
    const char want[] = "RRGGG..";
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(At(x, 0), LetterColor(want[x])) << x;
    }
    // The right edge x = 7 is excluded.
    EXPECT_EQ(At(7, 0), 0);
}

TEST_F(Pictures, ExtendWithEmptyOrClippedRectangles)
{
    int g = LoadRows(Small);
    // Zero width, zero height and a reversed rectangle all draw nothing.
    DrawExtendGraph(10, 10, 10, 50, g, 1);
    DrawExtendGraph(10, 10, 50, 10, g, 1);
    DrawExtendGraph(50, 50, 10, 10, g, 1);
    EXPECT_EQ(CountNonZero(), 0);
    // The game's full-screen stretch, and one hanging over every edge.
    DrawExtendGraph(0, 0, 640, 480, g, 0);
    EXPECT_EQ(At(0, 0), LetterColor('R'));
    EXPECT_EQ(At(639, 479), LetterColor('Y'));
    // 640 / 3 is about 213 columns per source pixel, so x = 639 samples column 2 of row 0, the
    // black '.'.
    EXPECT_EQ(At(639, 0), 0);
    ClearScreen();
    // The rectangle is 1200 x 960. Screen x = 99 is 399 in (column 0), x = 100 is 400 in (column
    // 1), x = 500 is 800 in (column 2), and y = 240 is 480 in (row 1).
    DrawExtendGraph(-300, -240, 900, 720, g, 0); // 400 per column, 480 per row
    EXPECT_EQ(At(0, 0), LetterColor('R'));
    EXPECT_EQ(At(99, 0), LetterColor('R'));
    EXPECT_EQ(At(100, 0), LetterColor('G'));
    EXPECT_EQ(At(500, 0), 0);
    EXPECT_EQ(At(500, 240), LetterColor('Y'));
}

TEST_F(Pictures, RotaAtScaleOneIsDrawGraphAroundTheCentre)
{
    const std::vector<std::vector<std::string>> pictures = {
        Small,
        {"RGBW", "YC.M", "gRGB", "W..Y"},
        {"RGBWY", "C.M.g", "RGBWY"},
        {"R"},
    };
    for (const auto& rows : pictures) {
        int g = LoadRows(rows);
        int w = int(rows[0].size()), h = int(rows.size());
        for (int turn = 0; turn <= 1; ++turn) {
            ClearScreen();
            DrawRotaGraph(100, 50, 1.0, 0.0, g, 1, turn);
            // At scale 1 and angle 0, the top left is (x - w/2, y - h/2) with integer halves; for
            // Small that is (99, 49). A non-zero turn flag mirrors the picture.
            ExpectAt(rows, 100 - w / 2, 50 - h / 2, turn != 0);
            EXPECT_EQ(CountNonZero(), CountNonZeroPixels(rows));
        }
    }
}

// Where pixel (u, v) lands for a clockwise quarter turn about the picture's
// centre point (cx, cy) placed on (x, y): offset (a, b) goes to (-b, a).
TEST_F(Pictures, QuarterTurnsMoveWholeRows)
{
    const std::vector<std::string> rows = {
        "RGBWYCM", "g.R.G.B", "WYCMgRG", "BB.WW.Y", "RRRRRRG",
    };
    const int w = 7, h = 5, cx = 3, cy = 2, x = 200, y = 100;
    int g = LoadRows(rows);
    const double quarter = 3.14159265358979323846 / 2;
    // The game's angles: degrees times a single-precision pi / 180.
    const double gameQuarter = double(float(90 * 0.017453292f));
    struct Case {
        double angle;
        int turns;
    } cases[] = {{quarter, 1},     {gameQuarter, 1}, {2 * quarter, 2},
                 {3 * quarter, 3}, {-quarter, 3},    {4 * quarter, 0}};
    for (const Case& c : cases) {
        ClearScreen();
        DrawRotaGraph(x, y, 1.0, c.angle, g, 1, 0);
        for (int v = 0; v < h; ++v) {
            for (int u = 0; u < w; ++u) {
                // Pixel centre offset from (cx, cy), doubled to stay in integers.
                int a = 2 * (u - cx) + 1, b = 2 * (v - cy) + 1;
                for (int t = 0; t < c.turns; ++t) {
                    // One quarter turn: offset (a, b) becomes (-b, a).
                    int na = -b, nb = a;
                    a = na;
                    b = nb;
                }
                int px = x + (a - 1) / 2; // a and b stay odd: exact halves
                int py = y + (b - 1) / 2;
                EXPECT_EQ(At(px, py), LetterColor(rows[v][u]))
                    << "angle " << c.angle << " source " << u << "," << v;
            }
        }
        EXPECT_EQ(CountNonZero(), CountNonZeroPixels(rows)) << "angle " << c.angle;
    }
}

TEST_F(Pictures, PositiveAngleTurnsTheTopToTheRight)
{
    // A column with its top marked red: after +pi/2 red is the right end of a row.
    int g = LoadRows({"R", "G", "G", "G"});
    // With w = 1 and h = 4, the centre is (0, 2).
    DrawRotaGraph(100, 100, 1.0, 3.14159265358979 / 2, g, 1, 0);
    // Centre (0, 2) on (100, 100); the source rows v = 0..3 go to columns 101..98.
    EXPECT_EQ(At(101, 100), LetterColor('R'));
    EXPECT_EQ(At(100, 100), LetterColor('G'));
    EXPECT_EQ(At(98, 100), LetterColor('G'));
    EXPECT_EQ(CountNonZero(), 4);
}

TEST_F(Pictures, ScaleTwoMakesBlocksAroundTheCentre)
{
    int g = LoadRows(Small); // centre (1, 1)
    DrawRotaGraph(50, 60, 2.0, 0.0, g, 1, 0);
    for (int v = 0; v < 2; ++v) {
        for (int u = 0; u < 3; ++u) {
            for (int k = 0; k < 4; ++k) {
                // Each source pixel u covers columns 50 + 2(u - 1) and the one after it, and
                // likewise for rows about 60.
                int px = 50 + 2 * (u - 1) + (k & 1), py = 60 + 2 * (v - 1) + (k >> 1);
                EXPECT_EQ(At(px, py), LetterColor(Small[v][u])) << px << "," << py;
            }
        }
    }
    EXPECT_EQ(CountNonZero(), 5 * 4);
    ClearScreen();
    DrawRotaGraph(50, 60, 2.0, 3.14159265358979323846, g, 1, 0);
    std::vector<uint16_t> halfTurn = Screen();
    ClearScreen();
    // A negative scale must give exactly the same screen as a half turn at the positive scale.
    DrawRotaGraph(50, 60, -2.0, 0.0, g, 1, 0);
    EXPECT_TRUE(Screen() == halfTurn);
    ClearScreen();
    // A zero or infinite scale, or a NaN angle, draws nothing.
    DrawRotaGraph(50, 60, 0.0, 0.0, g, 1, 0);
    DrawRotaGraph(50, 60, 1.0, std::nan(""), g, 1, 0);
    DrawRotaGraph(50, 60, INFINITY, 0.0, g, 1, 0);
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(Pictures, TurnedPicturesClipAtEveryEdge)
{
    // A 40 x 40 white square at scale 3 covers 120 x 120 pixels. Turning and clipping can only
    // keep the count at or below that.
    const std::vector<std::string> rows(40, std::string(40, 'W'));
    int g = LoadRows(rows);
    struct Case {
        int x, y;
    } cases[] = {{0, 240}, {639, 240}, {320, 0}, {320, 479}, {0, 0}, {-5000, 100}};
    for (const Case& c : cases) {
        ClearScreen();
        DrawRotaGraph(c.x, c.y, 3.0, 0.7, g, 1, 0);
        // Everything drawn lies within the turned square's reach.
        int n = CountNonZero();
        EXPECT_LE(n, 120 * 120) << c.x << "," << c.y;
        // At x = -5000 the square is far off screen, so only the upper bound is checked.
        if (c.x > -1000) {
            EXPECT_GT(n, 0);
            // The square is centred on (c.x, c.y), so that pixel is white whenever it is on
            // screen.
            EXPECT_EQ(At(c.x, c.y), 0xFFFF);
        }
    }
}

TEST_F(Pictures, LoadsPalettizedAndTrueColourFiles)
{
    // 8-bit palettized, written by SDL.
    SDL_Surface* s8 = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 8, SDL_PIXELFORMAT_INDEX8);
    // Palette entry 2 is (7, 3, 7), which truncates to 5-6-5 zero and so is transparent. Entry 3
    // is (8, 4, 8), which gives 1, 1, 1, that is 0x0821.
    SDL_Color palette[4] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {7, 3, 7, 255}, {8, 4, 8, 255}};
    SDL_SetPaletteColors(s8->format->palette, palette, 0, 4);
    for (int i = 0; i < 4; ++i) {
        static_cast<uint8_t*>(s8->pixels)[i] = uint8_t(i);
    }
    ASSERT_EQ(SDL_SaveBMP(s8, "bmp/p8.bmp"), 0);
    SDL_FreeSurface(s8);
    // 24-bit.
    SDL_Surface* s24 = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 24, SDL_PIXELFORMAT_RGB24);
    const uint8_t rgb[12] = {0, 0, 0, 255, 255, 255, 7, 3, 7, 200, 100, 50};
    std::memcpy(s24->pixels, rgb, sizeof rgb);
    ASSERT_EQ(SDL_SaveBMP(s24, "bmp/p24.bmp"), 0);
    SDL_FreeSurface(s24);

    // A backslash path loads the same way as a forward-slash one.
    int g8 = LoadGraphFile("bmp\\p8.bmp");
    int g24 = LoadGraphFile("bmp/p24.bmp");
    ASSERT_GE(g8, 0);
    ASSERT_GE(g24, 0);
    EXPECT_NE(g8, g24);
    DrawBox(0, 0, 640, 480, 0x1111, 1);
    DrawGraph(0, 0, g8, 1);
    DrawGraph(0, 1, g24, 1);
    // Black and colours that truncate to 0 are transparent.
    const uint16_t row8[4] = {0x1111, 0xFFFF, 0x1111, 0x0821};
    const uint16_t row24[4] = {0x1111, 0xFFFF, 0x1111,
                               uint16_t((200 >> 3) << 11 | (100 >> 2) << 5 | (50 >> 3))};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(At(x, 0), row8[x]) << x;
        EXPECT_EQ(At(x, 1), row24[x]) << x;
    }
}

TEST_F(Pictures, MissingFileGivesMinusOneAndALogLine)
{
    EXPECT_EQ(LoadGraphFile("bmp\\nothere.bmp"), -1);
    // The file exists but is not a BMP, so the load must fail with a different log line than a
    // missing file.
    std::ofstream("bmp/bad.bmp") << "not a picture";
    EXPECT_EQ(LoadGraphFile("bmp\\bad.bmp"), -1);
    std::string log = ReadAppLog();
    // Words a player can act on: the file and what is wrong with it.
    EXPECT_NE(log.find("bmp/nothere.bmp: not found"), std::string::npos) << log;
    EXPECT_NE(log.find("bmp/bad.bmp is not a BMP picture"), std::string::npos) << log;
    // A failed load takes no handle: the next picture is still the first.
    EXPECT_EQ(LoadRows(Small), 0);
}

} // namespace

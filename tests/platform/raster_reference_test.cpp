// The picture blits against a plain statement of their mapping: every screen
// pixel worked out on its own, the ink written as the division formulas of the
// rules in raster.h. The blits take shortcuts (spans, skipped borders, several
// pixels at a time); whatever they skip must be exactly what this draws.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_samples.h"
#include "platform/raster_turned_rows.h"

#include "blit_widths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr float GameRadiansPerDegree = 0.017453292f; // the game's angles: degrees times this

using Screen = std::vector<uint16_t>;

// ---- the reference ---------------------------------------------------------

uint16_t ReferenceInk(uint16_t source, uint16_t screen)
{
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    const int scale[3] = {clamp(drawState.red), clamp(drawState.green), clamp(drawState.blue)};
    const int shift[3] = {11, 5, 0};
    const int mask[3] = {31, 63, 31};
    const bool blend = drawState.blendMode == 1;
    const int p = std::min(drawState.opacity, 255);
    uint16_t out = 0;
    for (int k = 0; k < 3; ++k) {
        int s = ((source >> shift[k]) & mask[k]) * scale[k] / 255;
        int d = (screen >> shift[k]) & mask[k];
        int c = blend ? (s * p + d * (255 - p)) / 255 : s;
        out = uint16_t(out | c << shift[k]);
    }
    return out;
}

// Source pixel s (column u, row v of the picture as stored) onto screen (px, py).
void Plot(Screen& screen, int64_t px, int64_t py, uint16_t s, bool transparent)
{
    if (px < 0 || px >= ScreenWidth || py < 0 || py >= ScreenHeight) {
        return;
    }
    if (s == 0 && transparent) {
        return;
    }
    if (drawState.blendMode == 1 && drawState.opacity <= 0) {
        return;
    }
    uint16_t& d = screen[size_t(py * ScreenWidth + px)];
    d = ReferenceInk(s, d);
}

uint16_t Source(const Picture& picture, int64_t u, int64_t v)
{
    return PictureRow(picture, int(v))[u];
}

void ReferencePicture(Screen& screen, const Picture& picture, int x, int y, bool transparent,
                      bool mirror)
{
    const int w = picture.width;
    for (int v = 0; v < picture.height; ++v) {
        for (int u = 0; u < w; ++u) {
            Plot(screen, int64_t(x) + u, int64_t(y) + v, Source(picture, mirror ? w - 1 - u : u, v),
                 transparent);
        }
    }
}

void ReferenceExtended(Screen& screen, const Picture& picture, int x1, int y1, int x2, int y2,
                       bool transparent)
{
    if (x2 <= x1 || y2 <= y1 || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const int64_t dw = int64_t(x2) - x1;
    const int64_t dh = int64_t(y2) - y1;
    for (int64_t py = std::max(y1, 0); py < std::min(y2, ScreenHeight); ++py) {
        for (int64_t px = std::max(x1, 0); px < std::min(x2, ScreenWidth); ++px) {
            // floor((p - p1 + 0.5) * size / extent), in integers.
            int64_t u = (2 * (px - x1) + 1) * picture.width / (2 * dw);
            int64_t v = (2 * (py - y1) + 1) * picture.height / (2 * dh);
            Plot(screen, px, py, Source(picture, u, v), transparent);
        }
    }
}

double Snap(double v)
{
    for (double whole : {0.0, 1.0, -1.0}) {
        if (std::fabs(v - whole) < 1e-12) {
            return whole;
        }
    }
    return v;
}

// Whether step i of a row lies on the row's floating-point line through the
// picture, widened by a step at each end (start + i * step within [0, limit)).
bool OnRowLine(double start, double step, double limit, int64_t i)
{
    if (step == 0.0) {
        return start >= 0.0 && start < limit;
    }
    double a = std::clamp(-start / step, -1e15, 1e15);
    double b = std::clamp((limit - start) / step, -1e15, 1e15);
    if (a > b) {
        std::swap(a, b);
    }
    return i >= int64_t(std::floor(a)) - 1 && i < int64_t(std::ceil(b)) + 1;
}

// Every pixel of the rectangle around the turned picture (its corners, a pixel
// wider on every side, within the screen) is mapped back on its own. The
// inverse map is held in fixed point with 32 fraction bits: each row starts
// from the rounded map of the rectangle's left column and adds the rounded
// step once per pixel, so a sample on a pixel edge falls as that sum says.
// The sample must also lie on the row's floating-point line: the two differ
// only within a few millionths of a pixel of the picture's edge, on rows
// turned within a millionth of a radian of a quarter turn.
void ReferenceTurned(Screen& screen, const Picture& picture, int x, int y, double exRate,
                     double angle, bool transparent, bool mirror)
{
    const int w = picture.width;
    const int h = picture.height;
    if (!std::isfinite(exRate) || !std::isfinite(angle) || std::fabs(exRate) < 1e-6 || w <= 0 ||
        h <= 0) {
        return;
    }
    if (exRate == 1.0 && angle == 0.0) {
        ReferencePicture(screen, picture, x - w / 2, y - h / 2, transparent, mirror);
        return;
    }
    const double c = Snap(std::cos(angle));
    const double s = Snap(std::sin(angle));
    const int cx = w / 2;
    const int cy = h / 2;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int a : {-cx, w - cx}) {
        for (int b : {-cy, h - cy}) {
            double dx = a * exRate * c - b * exRate * s;
            double dy = a * exRate * s + b * exRate * c;
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            minY = std::min(minY, dy);
            maxY = std::max(maxY, dy);
        }
    }
    const int64_t left = std::max<int64_t>(int64_t(std::floor(x + minX)) - 1, 0);
    const int64_t right = std::min<int64_t>(int64_t(std::ceil(x + maxX)) + 1, ScreenWidth);
    const int64_t top = std::max<int64_t>(int64_t(std::floor(y + minY)) - 1, 0);
    const int64_t bottom = std::min<int64_t>(int64_t(std::ceil(y + maxY)) + 1, ScreenHeight);
    constexpr double One = 4294967296.0;
    const double inv = 1.0 / exRate;
    const int64_t uStep = std::llround(c * inv * One);
    const int64_t vStep = std::llround(-s * inv * One);
    for (int64_t py = top; py < bottom; ++py) {
        const double dx = double(left) + 0.5 - x;
        const double dy = double(py) + 0.5 - y;
        const double uLine = (dx * c + dy * s) * inv + cx;
        const double vLine = (-dx * s + dy * c) * inv + cy;
        const int64_t uStart = std::llround(uLine * One);
        const int64_t vStart = std::llround(vLine * One);
        for (int64_t px = left; px < right; ++px) {
            const int64_t i = px - left;
            int64_t u = uStart + i * uStep;
            int64_t v = vStart + i * vStep;
            if (u < 0 || v < 0 || (u >> 32) >= w || (v >> 32) >= h ||
                !OnRowLine(uLine, c * inv, w, i) || !OnRowLine(vLine, -s * inv, h, i)) {
                continue;
            }
            int64_t su = mirror ? w - 1 - (u >> 32) : u >> 32;
            Plot(screen, px, py, Source(picture, su, v >> 32), transparent);
        }
    }
}

// ---- the fixed-point starts ---------------------------------------------------

// A row's start rounds as std::llround does; a half the other way would move
// every sample of the row by a unit, which shows where samples sit on pixel edges.
TEST(FixedPointStarts, RoundHalvesAwayFromZeroOneOrFourAtATime)
{
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             1.5,
                             -2.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             1.0000000000000002,
                             123456.75,
                             -123456.25,
                             0x1p50 + 0.5,
                             -0x1p50 - 0.5,
                             0x1p51 - 1.0,
                             -0x1p51 + 1.5,
                             2e15 + 0.5};
    for (double x : values) {
        EXPECT_EQ(RoundToInteger(x), std::llround(x)) << x;
    }
    for (double x : {3e15 + 1.0, -0x1p62 + 1024.0}) { // beyond the four at a time
        EXPECT_EQ(RoundToInteger(x), std::llround(x)) << x;
    }
    if (!WideBlits()) {
        GTEST_SKIP() << "no AVX2 here";
    }
    static_assert(std::size(values) % 4 == 0);
    for (size_t i = 0; i < std::size(values); i += 4) {
        int64_t four[4];
        RoundFourToIntegers(values + i, four);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(four[k], std::llround(values[i + k])) << values[i + k];
        }
    }
}

// ---- cases -----------------------------------------------------------------

struct Ink {
    int mode, opacity, red, green, blue;
};

const Ink inks[] = {
    {0, 0, 255, 255, 255},  {1, 220, 255, 255, 255}, {1, 128, 20, 255, 215}, {0, 0, 20, 255, 215},
    {1, 1, 255, 255, 255},  {1, 300, 0, 128, 255},   {1, 0, 255, 255, 255},  {1, -5, 30, 30, 30},
    {2, 77, 255, 255, 255}, {0, 0, -3, 300, 254},
};

struct Shape {
    int width, height;
    int border; // transparent pixels around the art
    int holes;  // one pixel in this many inside the art is transparent (0: none)
};

Picture MakePicture(std::mt19937& random, Shape shape)
{
    std::vector<uint16_t> pixels(size_t(shape.width) * size_t(shape.height));
    for (int v = 0; v < shape.height; ++v) {
        for (int u = 0; u < shape.width; ++u) {
            bool inside = u >= shape.border && v >= shape.border &&
                          u < shape.width - shape.border && v < shape.height - shape.border;
            uint16_t c = uint16_t(random() % 65535 + 1);
            if (!inside || (shape.holes > 0 && random() % unsigned(shape.holes) == 0)) {
                c = 0;
            }
            pixels[size_t(v * shape.width + u)] = c;
        }
    }
    Picture picture;
    BuildPicture(picture, shape.width, shape.height, pixels.data());
    return picture;
}

// Run at every width the processor has.
class Blits : public BlitWidthTest {
  protected:
    std::mt19937 random{20261214};
    Screen background = Screen(size_t(ScreenWidth) * ScreenHeight);

    void SetUp() override
    {
        BlitWidthTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (uint16_t& p : background) {
            p = uint16_t(random());
        }
    }

    void TearDown() override
    {
        drawState = DrawState{};
        BlitWidthTest::TearDown();
    }

    void SetInk(const Ink& ink)
    {
        drawState = DrawState{ink.mode, ink.opacity, ink.red, ink.green, ink.blue};
    }

    // Runs the blit on the screen and the reference on a copy; both start from
    // the same background. Reports the first pixel that differs.
    template <typename Blit, typename Reference>
    void Compare(const std::string& what, Blit blit, Reference reference)
    {
        std::memcpy(backBuffer, background.data(), background.size() * sizeof(uint16_t));
        blit();
        Screen expected = background;
        reference(expected);
        if (std::memcmp(backBuffer, expected.data(), expected.size() * sizeof(uint16_t)) == 0) {
            return;
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            if (backBuffer[i] != expected[i]) {
                ADD_FAILURE() << what << ": pixel " << i % ScreenWidth << "," << i / ScreenWidth
                              << " is " << backBuffer[i] << ", the reference " << expected[i];
                return;
            }
        }
    }

    void CompareTurned(const Picture& picture, int x, int y, double exRate, double angle,
                       bool transparent, bool mirror, const Ink& ink)
    {
        std::ostringstream what;
        what.precision(17);
        what << picture.width << "x" << picture.height << " at " << x << "," << y << " scale "
             << exRate << " angle " << angle << (transparent ? " transparent" : "")
             << (mirror ? " mirrored" : "") << " ink " << ink.mode << "/" << ink.opacity << "/"
             << ink.red << "," << ink.green << "," << ink.blue;
        SetInk(ink);
        Compare(
            what.str(), [&] { BlitTurned(picture, x, y, exRate, angle, transparent, mirror); },
            [&](Screen& s) {
                ReferenceTurned(s, picture, x, y, exRate, angle, transparent, mirror);
            });
    }
};

double GameAngle(int degrees)
{
    return double(float(degrees) * GameRadiansPerDegree);
}

TEST_P(Blits, TurnedMatchesTheReferenceOnTheGamesCases)
{
    const Shape shapes[] = {{70, 70, 9, 7}, {150, 150, 20, 0}, {55, 54, 5, 3}, {31, 17, 0, 4}};
    const double scales[] = {1.0, 1.18, 1.3, 0.5, 0.32, 2.6, 4.29, -1.0, -0.5};
    const double angles[] = {0.0,
                             Pi / 2,
                             Pi,
                             3 * Pi / 2,
                             -Pi / 2,
                             2 * Pi,
                             GameAngle(90),
                             GameAngle(180),
                             GameAngle(270),
                             GameAngle(360),
                             GameAngle(45),
                             GameAngle(354)};
    // The middle of the screen and hanging over every edge and corner.
    const int places[][2] = {{320, 240}, {2, 240}, {637, 240}, {320, 3}, {320, 476}, {-10, -8}};
    for (const Shape& shape : shapes) {
        Picture picture = MakePicture(random, shape);
        for (double scale : scales) {
            for (double angle : angles) {
                const int* place = places[random() % std::size(places)];
                const Ink& ink = inks[random() % std::size(inks)];
                bool transparent = random() % 4 != 0;
                bool mirror = random() % 2 != 0;
                CompareTurned(picture, place[0], place[1], scale, angle, transparent, mirror, ink);
            }
        }
    }
}

TEST_P(Blits, TurnedMatchesTheReferenceOnARandomSweep)
{
    for (int n = 0; n < 1500; ++n) {
        Shape shape{int(random() % 40) + 1, int(random() % 40) + 1, 0, int(random() % 5)};
        shape.border = int(random() % 4 == 0 ? random() % 8 : 0);
        Picture picture = MakePicture(random, shape);
        const double scales[] = {0.32, 0.5, 1.0, 1.18, 1.3, 2.6, 4.29, -1.3, 0.73};
        double scale = random() % 4 == 0 ? std::ldexp(double(random() % 9000 + 10), -10)
                                         : scales[random() % std::size(scales)];
        double angle;
        switch (random() % 4) {
        case 0:
            angle = (int(random() % 9) - 4) * Pi / 2;
            break;
        case 1:
            // Within a billionth of a radian of a quarter turn.
            angle = (int(random() % 9) - 4) * Pi / 2 + std::ldexp(int(random() % 2001) - 1000, -40);
            break;
        case 2:
            angle = GameAngle(int(random() % 1440) - 720);
            break;
        default:
            angle = std::ldexp(double(random()), -28) - 8.0;
            break;
        }
        int x = int(random() % 760) - 60;
        int y = int(random() % 600) - 60;
        CompareTurned(picture, x, y, scale, angle, random() % 4 != 0, random() % 2 != 0,
                      inks[random() % std::size(inks)]);
    }
}

// Small pictures, as trails and bullets draw them, at many angles that are
// not whole degrees: every row is a short span, its samples' last group is
// partly masked, and over the screen's last row and right edge the wide loops
// may not reach past the back buffer.
TEST_P(Blits, SmallTurnedPicturesMatchTheReferenceAtAnyAngle)
{
    const Shape shapes[] = {{24, 12, 1, 0}, {24, 12, 0, 5}, {1, 1, 0, 0},  {3, 5, 0, 2},
                            {8, 8, 1, 0},   {17, 9, 0, 3},  {33, 31, 2, 4}};
    const int corners[][2] = {{639, 479}, {632, 478}, {3, 479}, {639, 3}, {626, 471}};
    for (const Shape& shape : shapes) {
        Picture picture = MakePicture(random, shape);
        for (int n = 0; n < 120; ++n) {
            const double angle = std::ldexp(double(random()), -29) - 4.0;
            const double scale = n % 4 == 0 ? 0.5 + (random() % 40) / 16.0 : 1.0;
            int x = int(random() % 640);
            int y = int(random() % 480);
            if (n % 3 == 0) {
                const int* corner = corners[random() % std::size(corners)];
                x = corner[0];
                y = corner[1];
            }
            // Mostly plain ink, as the trails draw.
            const Ink& ink = n % 5 == 0 ? inks[random() % std::size(inks)] : inks[0];
            CompareTurned(picture, x, y, scale, angle, n % 7 != 0, n % 2 != 0, ink);
        }
    }
}

TEST_P(Blits, TurnedMatchesTheReferenceAtExtremeScales)
{
    Picture picture = MakePicture(random, {9, 6, 1, 3});
    Picture one = MakePicture(random, {1, 1, 0, 0});
    // Fixed-point starts fall on exact halves at 2^32, and at times at 2^-15 too.
    const double scales[] = {1e-6, -1e-6, 2e-6, 0x1p-15, 0.01, 60.0, 700.0, -700.0, 0x1p32};
    for (double scale : scales) {
        for (double angle : {0.0, 0.3, Pi / 2, GameAngle(90), -2.0}) {
            CompareTurned(picture, 320, 240, scale, angle, true, false, inks[0]);
            CompareTurned(picture, 3, 470, scale, angle, false, true, inks[2]);
            CompareTurned(one, 100, 100, scale, angle, true, true, inks[1]);
        }
    }
    // Far off the screen, and nothing to draw at all.
    CompareTurned(picture, -5000, 100, 3.0, 0.7, true, false, inks[0]);
    CompareTurned(picture, 100, 2000000000, 3.0, 0.7, true, false, inks[0]);
    CompareTurned(MakePicture(random, {12, 12, 6, 0}), 100, 100, 2.0, 0.7, true, false, inks[0]);
}

TEST_P(Blits, PictureAndStretchMatchTheReference)
{
    for (int n = 0; n < 600; ++n) {
        Shape shape{int(random() % 60) + 1, int(random() % 60) + 1, int(random() % 3), 0};
        shape.holes = int(random() % 4);
        Picture picture = MakePicture(random, shape);
        int x = int(random() % 760) - 60;
        int y = int(random() % 600) - 60;
        bool transparent = random() % 4 != 0;
        bool mirror = random() % 2 != 0;
        const Ink& ink = inks[random() % std::size(inks)];
        SetInk(ink);
        std::ostringstream what;
        what << shape.width << "x" << shape.height << " at " << x << "," << y
             << (transparent ? " transparent" : "") << (mirror ? " mirrored" : "") << " ink "
             << ink.mode << "/" << ink.opacity;
        Compare(
            "picture " + what.str(), [&] { BlitPicture(picture, x, y, transparent, mirror); },
            [&](Screen& s) { ReferencePicture(s, picture, x, y, transparent, mirror); });
        int x2 = x + int(random() % 300) - 20;
        int y2 = y + int(random() % 300) - 20;
        what << " to " << x2 << "," << y2;
        Compare(
            "stretch " + what.str(), [&] { BlitExtended(picture, x, y, x2, y2, transparent); },
            [&](Screen& s) { ReferenceExtended(s, picture, x, y, x2, y2, transparent); });
    }
}

// Filled boxes share the ink's lanes with the blits: spans of every length.
TEST_P(Blits, FilledBoxesMatchTheReference)
{
    for (int n = 0; n < 300; ++n) {
        int x1 = int(random() % 700) - 30;
        int x2 = int(random() % 700) - 30;
        int y1 = int(random() % 500) - 10;
        int y2 = y1 + int(random() % 4) - 1;
        uint16_t color = uint16_t(random());
        const Ink& ink = inks[random() % std::size(inks)];
        SetInk(ink);
        std::ostringstream what;
        what << "box " << x1 << "," << y1 << " to " << x2 << "," << y2 << " ink " << ink.mode << "/"
             << ink.opacity;
        Compare(
            what.str(), [&] { RasterBox(x1, y1, x2, y2, color, true); },
            [&](Screen& screen) {
                for (int y = std::min(y1, y2); y < std::max(y1, y2); ++y) {
                    for (int x = std::min(x1, x2); x < std::max(x1, x2); ++x) {
                        Plot(screen, x, y, color, false);
                    }
                }
            });
    }
}

INSTANTIATE_FOR_EVERY_BLIT_WIDTH(Blits);

} // namespace

// The back buffer scaled into a window's pixels against a plain statement of
// it: where the picture goes on each desktop, and every target pixel worked
// out on its own from the placement and the widening of each channel (by whole
// steps, or sharp by the grid cells each source pixel covers), at every width
// the processor has. Nothing outside the picture (bars, the rows' padding)
// may be written.
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_present.h"

#include "blit_widths.h"
#include "sharp_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using sharpreference::Rgb;
using sharpreference::SharpPicture;

struct Layout {
    const char* name;
    PixelLayout layout;
};

constexpr Layout layouts[] = {
    {"xrgb", {16, 8, 0, 0}},
    {"rgba_bytes_opaque", {0, 8, 16, 0xFF000000u}},
};

uint32_t Pack(Rgb c, const PixelLayout& layout)
{
    return c.r << layout.redShift | c.g << layout.greenShift | c.b << layout.blueShift |
           layout.fixedBits;
}

// Every colour, then random ones.
std::vector<uint16_t> Source()
{
    std::vector<uint16_t> source(size_t(ScreenWidth) * ScreenHeight);
    std::mt19937 random(20261215);
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = i < 65536 ? uint16_t(i) : uint16_t(random());
    }
    return source;
}

std::string Size(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

TEST(PlaceScreen, FillsTheHeightOrWidthByWholeStepsWhereTheyComeNear)
{
    const struct {
        int width, height;
        Placement expected; // scale 0: sharp
    } cases[] = {
        {640, 480, {1, 0, 0, 640, 480}},
        {800, 600, {0, 0, 0, 800, 600}},
        {1024, 768, {0, 0, 0, 1024, 768}},
        {1280, 720, {0, 160, 0, 960, 720}},
        // 1066.67 rounds up; the odd pixel of bar goes to the right.
        {1280, 800, {0, 106, 0, 1067, 800}},
        {1280, 1024, {2, 0, 32, 1280, 960}},
        {1366, 768, {0, 171, 0, 1024, 768}},
        {1440, 900, {0, 120, 0, 1200, 900}},
        {1600, 900, {0, 200, 0, 1200, 900}},
        // 2x is 89% of 2.25x.
        {1920, 1080, {2, 320, 60, 1280, 960}},
        // 2x is 80% of 2.5x.
        {1920, 1200, {0, 160, 0, 1600, 1200}},
        {2560, 1440, {3, 320, 0, 1920, 1440}},
        {2880, 1800, {0, 240, 0, 2400, 1800}},
        {3840, 2160, {4, 640, 120, 2560, 1920}},
        // Smaller than the picture: shrunk to fit.
        {320, 240, {0, 0, 0, 320, 240}},
        {700, 400, {0, 83, 0, 533, 400}},
        {639, 480, {0, 0, 0, 639, 479}},
        // Narrow: the width is filled (833.25 rounds down).
        {1111, 1500, {0, 0, 333, 1111, 833}},
        // Either side of the share: 1x is 85.1% of 1.175x, 84.99% of 1.1766x.
        {752, 564, {1, 56, 42, 640, 480}},
        {753, 565, {0, 0, 0, 753, 565}},
        {0, 480, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Placement p = PlaceScreen(c.width, c.height);
        const Placement& e = c.expected;
        EXPECT_EQ(std::vector<int>({p.scale, p.left, p.top, p.width, p.height}),
                  std::vector<int>({e.scale, e.left, e.top, e.width, e.height}))
            << Size(c.width, c.height);
    }
}

TEST(PlaceScreen, TheLogSaysTheSizeAndHow)
{
    EXPECT_EQ(DescribePlacement(PlaceScreen(1366, 768), 1366, 768),
              "the picture 1024 x 768 on the 1366 x 768 screen, sharp");
    EXPECT_EQ(DescribePlacement(PlaceScreen(1920, 1080), 1920, 1080),
              "the picture 1280 x 960 on the 1920 x 1080 screen, whole steps (2x)");
}

// Checks every pixel of the target, padding included, against the expected
// picture at the placement; the first that differs is named.
template <typename Expected>
void ExpectPicture(const std::vector<uint8_t>& target, int pitch, int width, int height,
                   const Placement& placement, uint32_t untouched, Expected expected,
                   const std::string& what)
{
    int wrong = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = target.data() + size_t(y) * size_t(pitch);
        for (int x = 0; x < pitch / 4; ++x) {
            const int u = x - placement.left;
            const int v = y - placement.top;
            const bool inside =
                x < width && u >= 0 && v >= 0 && u < placement.width && v < placement.height;
            uint32_t got;
            std::memcpy(&got, row + x * 4, 4);
            if (got != (inside ? expected(u, v) : untouched) && wrong++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what << ": first at " << first;
}

struct Desktop {
    int width;
    int height;
};

constexpr uint8_t untouched = 0xA5;

// Rows padded by an odd few bytes: no row starts on a vector boundary.
int PitchFor(int width)
{
    return width * 4 + 12;
}

using ScaleScreenTest = BlitWidthTest;

TEST_P(ScaleScreenTest, WholeStepsEveryPixelAsThePlainConversionAndNothingOutside)
{
    const std::vector<uint16_t> source = Source();
    const Desktop desktops[] = {{640, 480}, {1280, 1024}, {2000, 1600}, {5120, 2880}};
    for (const Desktop& desktop : desktops) {
        const Placement placement = PlaceScreen(desktop.width, desktop.height);
        ASSERT_GT(placement.scale, 0) << Size(desktop.width, desktop.height);
        const int pitch = PitchFor(desktop.width);
        std::vector<uint8_t> target(size_t(pitch) * size_t(desktop.height));
        for (const Layout& layout : layouts) {
            std::memset(target.data(), untouched, target.size());
            ScaleScreen(source.data(), target.data(), pitch, placement, layout.layout);
            const int scale = placement.scale;
            ExpectPicture(
                target, pitch, desktop.width, desktop.height, placement, untouched * 0x01010101u,
                [&](int u, int v) {
                    return Pack(sharpreference::Channels(
                                    source[size_t(v / scale) * ScreenWidth + size_t(u / scale)]),
                                layout.layout);
                },
                Size(desktop.width, desktop.height) + ", " + layout.name);
        }
    }
}

// The reference picture of the source at a size, worked out once for all
// widths and layouts.
const std::vector<Rgb>& ReferencePicture(const std::vector<uint16_t>& source, int width, int height)
{
    static std::map<std::pair<int, int>, std::vector<Rgb>> pictures;
    std::vector<Rgb>& picture = pictures[{width, height}];
    if (picture.empty()) {
        const SharpPicture sharp(width, height);
        picture.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture[size_t(y) * size_t(width) + size_t(x)] = sharp.At(source.data(), x, y);
            }
        }
    }
    return picture;
}

// Enlarged by 1.6 (the bars at the sides), by 1066.67 / 640 across (no pattern
// that repeats), filling the width (bars above and below), by 3.75, and shrunk.
TEST_P(ScaleScreenTest, SharpEveryPixelAsTheAreaWeightedSumAndNothingOutside)
{
    const std::vector<uint16_t> source = Source();
    const Desktop desktops[] = {{1366, 768},  {1280, 800}, {1000, 1000},
                                {2880, 1800}, {400, 300},  {700, 400}};
    for (const Desktop& desktop : desktops) {
        const Placement placement = PlaceScreen(desktop.width, desktop.height);
        ASSERT_EQ(placement.scale, 0) << Size(desktop.width, desktop.height);
        const std::vector<Rgb>& picture =
            ReferencePicture(source, placement.width, placement.height);
        const int pitch = PitchFor(desktop.width);
        std::vector<uint8_t> target(size_t(pitch) * size_t(desktop.height));
        for (const Layout& layout : layouts) {
            std::memset(target.data(), untouched, target.size());
            ScaleScreen(source.data(), target.data(), pitch, placement, layout.layout);
            ExpectPicture(
                target, pitch, desktop.width, desktop.height, placement, untouched * 0x01010101u,
                [&](int u, int v) {
                    return Pack(picture[size_t(v) * size_t(placement.width) + size_t(u)],
                                layout.layout);
                },
                Size(desktop.width, desktop.height) + ", " + layout.name);
        }
    }
}

// What keeps the scrolling background from shimmering: a white pixel on black
// comes out with the same brightness, spread over the same few target pixels,
// wherever it sits.
TEST_P(ScaleScreenTest, SharpPixelsAllOfOneSize)
{
    const Desktop desktops[] = {{1366, 768}, {1280, 800}, {1920, 1200}};
    for (const Desktop& desktop : desktops) {
        const Placement placement = PlaceScreen(desktop.width, desktop.height);
        const int pitch = placement.width * 4;
        std::vector<uint8_t> target(size_t(pitch) * size_t(placement.height));
        const double across = double(placement.width) / ScreenWidth;
        const double down = double(placement.height) / ScreenHeight;
        const Placement atCorner{0, 0, 0, placement.width, placement.height};
        for (int k = 0; k < 12; ++k) {
            const int sx = 300 + k;
            const int sy = 200 + k * 7 % 12;
            std::vector<uint16_t> source(size_t(ScreenWidth) * ScreenHeight, 0);
            source[size_t(sy) * ScreenWidth + size_t(sx)] = 0xFFFF;
            ScaleScreen(source.data(), target.data(), pitch, atCorner, PixelLayout{});
            double brightness = 0;
            int left = placement.width, right = -1, top = placement.height, bottom = -1;
            for (int y = 0; y < placement.height; ++y) {
                for (int x = 0; x < placement.width; ++x) {
                    uint32_t p;
                    std::memcpy(&p, target.data() + size_t(y) * size_t(pitch) + size_t(x) * 4, 4);
                    if (p & 0xFF) {
                        brightness += (p & 0xFF) / 255.0;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            const std::string what = Size(desktop.width, desktop.height) + ", source pixel (" +
                                     std::to_string(sx) + ", " + std::to_string(sy) + ")";
            // Each target pixel rounds by at most half a step; a few of them.
            EXPECT_NEAR(brightness, across * down, 9 * 0.5 / 255 + 0.002) << what;
            EXPECT_LE(right - left + 1, int(across) + 2) << what;
            EXPECT_LE(bottom - top + 1, int(down) + 2) << what;
            EXPECT_GE(right - left + 1, int(across)) << what;
            EXPECT_GE(bottom - top + 1, int(down)) << what;
        }
    }
}

INSTANTIATE_FOR_EVERY_BLIT_WIDTH(ScaleScreenTest);

} // namespace

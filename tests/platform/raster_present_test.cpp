// The back buffer scaled into a window's pixels against a plain statement of
// it: every target pixel worked out on its own from the placement and the
// widening of each channel, at every width the processor has, at the sizes
// desktops give. Nothing outside the picture (bars, the rows' padding) may be
// written.
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_present.h"

#include "blit_widths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Desktop {
    const char* name;
    int width;
    int height;
    Placement expected;
};

constexpr Desktop desktops[] = {
    {"exact", 640, 480, {1, 0, 0}},
    {"twice_bars_above_and_below", 1280, 1024, {2, 0, 32}},
    {"thrice_bars_all_round", 2000, 1600, {3, 40, 80}},
    {"six_times", 5120, 2880, {6, 640, 0}},
};

struct Layout {
    const char* name;
    PixelLayout layout;
};

constexpr Layout layouts[] = {
    {"xrgb", {16, 8, 0, 0}},
    {"rgba_bytes_opaque", {0, 8, 16, 0xFF000000u}},
};

// A channel of `bits` widened to 8 by repeating its top bits.
uint32_t Widen(uint32_t value, int bits)
{
    return value << (8 - bits) | value >> (2 * bits - 8);
}

uint32_t Reference(uint16_t c, const PixelLayout& layout)
{
    return Widen(c >> 11, 5) << layout.redShift | Widen(c >> 5 & 63, 6) << layout.greenShift |
           Widen(c & 31, 5) << layout.blueShift | layout.fixedBits;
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

TEST(PlaceScreen, LargestWholeScaleThatFitsCentred)
{
    const struct {
        int width, height;
        Placement expected;
    } cases[] = {
        {639, 480, {0, 0, 0}},       {640, 479, {0, 0, 0}},      {640, 480, {1, 0, 0}},
        {1366, 768, {1, 363, 144}},  {1920, 1080, {2, 320, 60}}, {2560, 1440, {3, 320, 0}},
        {3840, 2160, {4, 640, 120}}, {1280, 1024, {2, 0, 32}},
    };
    for (const auto& c : cases) {
        const Placement p = PlaceScreen(c.width, c.height);
        if (c.expected.scale == 0) {
            EXPECT_EQ(p.scale, 0) << c.width << " x " << c.height;
            continue;
        }
        EXPECT_EQ(p.scale, c.expected.scale) << c.width << " x " << c.height;
        EXPECT_EQ(p.left, c.expected.left) << c.width << " x " << c.height;
        EXPECT_EQ(p.top, c.expected.top) << c.width << " x " << c.height;
    }
}

using ScaleScreenTest = BlitWidthTest;

TEST_P(ScaleScreenTest, EveryPixelAsThePlainConversionAndNothingOutside)
{
    const std::vector<uint16_t> source = Source();
    constexpr uint8_t untouched = 0xA5;
    for (const Desktop& desktop : desktops) {
        const Placement placement = PlaceScreen(desktop.width, desktop.height);
        ASSERT_EQ(placement.scale, desktop.expected.scale) << desktop.name;
        ASSERT_EQ(placement.left, desktop.expected.left) << desktop.name;
        ASSERT_EQ(placement.top, desktop.expected.top) << desktop.name;
        // Rows padded by an odd few bytes: no row starts on a vector boundary.
        const int pitch = desktop.width * 4 + 12;
        std::vector<uint8_t> target(size_t(pitch) * size_t(desktop.height));
        for (const Layout& layout : layouts) {
            std::memset(target.data(), untouched, target.size());
            ScaleScreen(source.data(), target.data(), pitch, placement, layout.layout);
            const int scale = placement.scale;
            int wrong = 0;
            std::string first;
            for (int y = 0; y < desktop.height; ++y) {
                const uint8_t* row = target.data() + size_t(y) * size_t(pitch);
                for (int x = 0; x < pitch / 4; ++x) {
                    const int u = x - placement.left;
                    const int v = y - placement.top;
                    const bool inside = x < desktop.width && u >= 0 && v >= 0 &&
                                        u < ScreenWidth * scale && v < ScreenHeight * scale;
                    uint32_t got;
                    std::memcpy(&got, row + x * 4, 4);
                    const uint32_t expected =
                        inside
                            ? Reference(source[size_t(v / scale) * ScreenWidth + size_t(u / scale)],
                                        layout.layout)
                            : untouched * 0x01010101u;
                    if (got != expected && wrong++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << desktop.name << ", " << layout.name << ": first at " << first;
        }
    }
}

INSTANTIATE_FOR_EVERY_BLIT_WIDTH(ScaleScreenTest);

} // namespace

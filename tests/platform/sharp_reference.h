// The window's picture written plainly from its rules, one target pixel at a
// time, for the scaler's tests and the real window's: each RGB565 channel
// widened to 8 bits by repeating its top bits; scaled sharp, the source
// pixels' edges on a grid of 1/256 of a target pixel (rounded to nearest,
// halves up), and each target pixel the sum of the source pixels it meets,
// each weighted by the grid cells it covers across times those down, divided
// by 65536 once, rounded to nearest, halves up.
#pragma once

#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sharpreference {

// A channel of `bits` widened to 8 by repeating its top bits.
inline uint32_t Widen(uint32_t value, int bits)
{
    return value << (8 - bits) | value >> (2 * bits - 8);
}

struct Rgb {
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
};

inline Rgb Channels(uint16_t c)
{
    return {Widen(c >> 11, 5), Widen(c >> 5 & 63, 6), Widen(c & 31, 5)};
}

constexpr int64_t Grid = 256;

// Where edge i of n source pixels shown as `size` target pixels lies, in grid
// cells.
inline int64_t Edge(int64_t i, int64_t n, int64_t size)
{
    return (2 * i * size * Grid + n) / (2 * n);
}

// A source pixel a target pixel meets along an axis, and the cells they share.
struct Tap {
    int index;
    int64_t cells;
};

// Along an axis: the source pixels target pixel j meets.
inline std::vector<Tap> Taps(int j, int n, int size)
{
    std::vector<Tap> taps;
    const int from = std::max(0, int(int64_t(j) * n / size) - 1);
    const int to = std::min(n - 1, int(int64_t(j + 1) * n / size) + 1);
    for (int i = from; i <= to; ++i) {
        const int64_t start = std::max(Edge(i, n, size), j * Grid);
        const int64_t end = std::min(Edge(i + 1, n, size), (j + 1) * Grid);
        if (end > start) {
            taps.push_back({i, end - start});
        }
    }
    return taps;
}

// The picture scaled sharp to width x height; each axis's taps worked out once.
class SharpPicture {
  public:
    SharpPicture(int width, int height)
    {
        for (int x = 0; x < width; ++x) {
            across.push_back(Taps(x, ScreenWidth, width));
        }
        for (int y = 0; y < height; ++y) {
            down.push_back(Taps(y, ScreenHeight, height));
        }
    }

    // Target pixel (x, y) of the picture, from the 640 x 480 source.
    Rgb At(const uint16_t* source, int x, int y) const
    {
        int64_t sum[3] = {0, 0, 0};
        for (const Tap& row : down[size_t(y)]) {
            for (const Tap& column : across[size_t(x)]) {
                const Rgb c =
                    Channels(source[size_t(row.index) * ScreenWidth + size_t(column.index)]);
                const int64_t w = row.cells * column.cells;
                sum[0] += c.r * w;
                sum[1] += c.g * w;
                sum[2] += c.b * w;
            }
        }
        auto round = [](int64_t s) { return uint32_t((s + Grid * Grid / 2) / (Grid * Grid)); };
        return {round(sum[0]), round(sum[1]), round(sum[2])};
    }

    const std::vector<Tap>& Across(int x) const { return across[size_t(x)]; }
    const std::vector<Tap>& Down(int y) const { return down[size_t(y)]; }

  private:
    std::vector<std::vector<Tap>> across;
    std::vector<std::vector<Tap>> down;
};

} // namespace sharpreference

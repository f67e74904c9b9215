// The back buffer scaled sharp into a window's 32-bit pixels, for screens no
// whole step comes near (the rule is in raster_present.h). Enlarging, a target
// pixel meets at most two source pixels across and two down, and the work is
// split in two passes: each source row is mixed across into the picture's
// columns once (each channel times its weights, exact in 16 bits), then each
// target row mixes down the one or two mixed rows it covers, rounding once; a
// row the same as the one above is copied. Across, the two source pixels of a
// group of columns are picked from a window of the row by a lane permute with
// AVX2 and AVX-512, one by one with the baseline instructions; the pixels are
// the same every way. Shrinking (screens under 640 x 480) takes the general
// sum, one pixel at a time.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_lanes.h"
#include "platform/raster_present.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t Grid = 1u << SharpGridBits;
constexpr int MaxLanes = 16;
// Beyond six steps the largest whole step always comes near enough.
constexpr int MaxSize = 6 * ScreenWidth;

// One axis: n source pixels onto `size` target pixels. Source pixel i covers
// the grid cells [edges[i], edges[i + 1]); target pixel j the cells
// [j * Grid, (j + 1) * Grid). first[j] is the source pixel at the start of
// target pixel j, weight[j] the cells they share; enlarging, the next source
// pixel takes the rest. Past size, the last target pixel again, so that a
// group of lanes may run over the end.
struct Axis {
    int size = 0;
    int32_t edges[ScreenWidth + 1];
    alignas(64) int32_t first[MaxSize + MaxLanes];
    alignas(64) uint32_t weight[MaxSize + MaxLanes];
};

// The cells source pixel i and target pixel j share.
uint32_t Shared(const Axis& axis, int i, int j)
{
    const int32_t start = int32_t(j * Grid);
    return uint32_t(std::max(0, std::min(axis.edges[i + 1], start + int32_t(Grid)) -
                                    std::max(axis.edges[i], start)));
}

void PlanAxis(Axis& axis, int n, int size)
{
    axis.size = size;
    for (int i = 0; i <= n; ++i) {
        axis.edges[i] = int32_t((2 * int64_t(i) * size * Grid + n) / (2 * int64_t(n)));
    }
    int i = 0;
    for (int j = 0; j < size; ++j) {
        const int32_t start = int32_t(j * Grid);
        while (axis.edges[i + 1] <= start) {
            ++i;
        }
        axis.first[j] = i;
        axis.weight[j] = Shared(axis, i, j);
    }
    for (int j = size; j < size + MaxLanes; ++j) {
        axis.first[j] = axis.first[size - 1];
        axis.weight[j] = Grid;
    }
}

// Worked out again only when the picture's size changes.
struct Plan {
    Axis across;
    Axis down;
};
Plan plan;

void PlanFor(const Placement& placement)
{
    if (plan.across.size != placement.width || plan.down.size != placement.height) {
        PlanAxis(plan.across, ScreenWidth, placement.width);
        PlanAxis(plan.down, ScreenHeight, placement.height);
    }
}

// A source row widened (red in bits 16-23, green 8-15, blue 0-7), with room
// after it for a window of lanes that starts at its last pixel.
alignas(64) uint32_t widened[ScreenWidth + 2 * MaxLanes];
constexpr PixelLayout Widened{16, 8, 0, 0};

// A source row mixed across: per column, red times the weights in the high
// 16 bits of rb and blue in the low, green in g (each at most 255 * Grid).
struct MixedRow {
    int row = -1;
    alignas(64) uint32_t rb[MaxSize + MaxLanes];
    alignas(64) uint32_t g[MaxSize + MaxLanes];
};
MixedRow mixedRows[2];

// The lanes as 16-bit halves, whose products need one instruction at every
// width (32-bit products have none in the baseline instructions).
template <typename P> struct Halves {
    typedef uint16_t Type __attribute__((vector_size(sizeof(P))));
};

// Each 16-bit half times the weight: no product exceeds 16 bits.
template <typename P> LANE_HELPER P TimesInHalves(P channels, P weight)
{
    using H = typename Halves<P>::Type;
    return P(H(channels) * H(weight | weight << 16));
}

// Column j and the lanes after it from their source pixels. Taken by
// reference: the wide loops below may pass no vector by value to code built
// for the baseline instructions.
template <typename P>
LANE_HELPER void MixAcross(const P& left, const P& right, const Axis& across, int j, MixedRow& out)
{
    const P weight = LoadLanes<P>(across.weight + j);
    const P other = Grid - weight;
    Store(out.rb + j,
          TimesInHalves(left & 0x00FF00FF, weight) + TimesInHalves(right & 0x00FF00FF, other));
    Store(out.g + j,
          TimesInHalves(left >> 8 & 0xFF, weight) + TimesInHalves(right >> 8 & 0xFF, other));
}

void MixRowBaseline(const uint16_t* in, const Axis& across, MixedRow& out)
{
    ScaleRow<Pixels, 1>(in, widened, 1, Widened);
    for (int j = 0; j < across.size; j += 4) {
        const int32_t* first = across.first + j;
        const Pixels left{widened[first[0]], widened[first[1]], widened[first[2]],
                          widened[first[3]]};
        const Pixels right{widened[first[0] + 1], widened[first[1] + 1], widened[first[2] + 1],
                           widened[first[3] + 1]};
        MixAcross(left, right, across, j, out);
    }
}

// Enlarging, the source pixels of a group of columns, and the next ones, lie
// within a window of the row that starts at the group's first.
__attribute__((target("avx2"))) void MixRowWide(const uint16_t* in, const Axis& across,
                                                MixedRow& out)
{
    ScaleRow<WidePixels, 1>(in, widened, 1, Widened);
    for (int j = 0; j < across.size; j += 8) {
        const int base = across.first[j];
        const __m256i lane =
            _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(across.first + j)),
                             _mm256_set1_epi32(base));
        const __m256i* window = reinterpret_cast<const __m256i*>(widened + base);
        const __m256i* next = reinterpret_cast<const __m256i*>(widened + base + 1);
        const auto left = WidePixels(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(window), lane));
        const auto right = WidePixels(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(next), lane));
        MixAcross(left, right, across, j, out);
    }
}

__attribute__((target("avx2,avx512f,avx512bw"))) void
MixRowWidest(const uint16_t* in, const Axis& across, MixedRow& out)
{
    ScaleRow<WidestPixels, 1>(in, widened, 1, Widened);
    for (int j = 0; j < across.size; j += 16) {
        const int base = across.first[j];
        const __m512i lane =
            _mm512_sub_epi32(_mm512_loadu_si512(across.first + j), _mm512_set1_epi32(base));
        const __m512i window = _mm512_loadu_si512(widened + base);
        const __m512i after = _mm512_loadu_si512(widened + base + 16);
        const __m512i nextLane = _mm512_add_epi32(lane, _mm512_set1_epi32(1));
        const auto left = WidestPixels(_mm512_permutex2var_epi32(window, lane, after));
        const auto right = WidestPixels(_mm512_permutex2var_epi32(window, nextLane, after));
        MixAcross(left, right, across, j, out);
    }
}

using MixRow = void (*)(const uint16_t* in, const Axis& across, MixedRow& out);

// Source row s mixed across, in the slot of its parity: the rows go down in
// order, so each is mixed once.
const MixedRow& MixedRowOf(const uint16_t* source, int s, MixRow mixRow)
{
    MixedRow& mixed = mixedRows[s & 1];
    if (mixed.row != s) {
        mixRow(source + s * ScreenWidth, plan.across, mixed);
        mixed.row = s;
    }
    return mixed;
}

// The last group of a row stores only the pixels within the picture.
template <typename P> LANE_HELPER void StoreGroup(uint32_t* out, P p, int count)
{
    constexpr int lanes = int(sizeof(P) / sizeof(uint32_t));
    if (count >= lanes) {
        Store(out, p);
    } else {
        uint32_t some[lanes];
        Store(some, p);
        std::memcpy(out, some, size_t(count) * sizeof(uint32_t));
    }
}

// A target row within one source row: each channel divided by Grid, rounded.
template <typename P>
LANE_HELPER void PutRowFrom(const MixedRow& from, uint32_t* out, int width, PixelLayout layout)
{
    constexpr int lanes = int(sizeof(P) / sizeof(uint32_t));
    for (int j = 0; j < width; j += lanes) {
        const P rb = LoadLanes<P>(from.rb + j) + (Grid / 2 * 0x10001);
        const P g = (LoadLanes<P>(from.g + j) + Grid / 2) >> SharpGridBits;
        const P pixel = Pack<P>(rb >> 16 >> SharpGridBits, g, rb >> SharpGridBits & 0xFF, layout);
        StoreGroup(out + j, pixel, width - j);
    }
}

// (upper * weight + lower * (Grid - weight) + Grid * Grid / 2) / (Grid *
// Grid), with one product: in 32-bit lanes the difference wraps, and the sum
// comes out exact.
template <typename P> LANE_HELPER P MixDown(P upper, P lower, P weight)
{
    return ((lower << SharpGridBits) + (upper - lower) * weight + Grid * Grid / 2) >>
           (2 * SharpGridBits);
}

// A target row across two source rows, `weight` cells of it in the upper.
template <typename P>
LANE_HELPER void PutRowBetween(const MixedRow& upper, const MixedRow& lower, uint32_t weight,
                               uint32_t* out, int width, PixelLayout layout)
{
    constexpr int lanes = int(sizeof(P) / sizeof(uint32_t));
    const P w = P{} + weight;
    for (int j = 0; j < width; j += lanes) {
        const P rb0 = LoadLanes<P>(upper.rb + j);
        const P rb1 = LoadLanes<P>(lower.rb + j);
        const P r = MixDown(rb0 >> 16, rb1 >> 16, w);
        const P g = MixDown(LoadLanes<P>(upper.g + j), LoadLanes<P>(lower.g + j), w);
        const P b = MixDown(rb0 & 0xFFFF, rb1 & 0xFFFF, w);
        StoreGroup(out + j, Pack<P>(r, g, b, layout), width - j);
    }
}

template <typename P>
LANE_HELPER void Enlarge(const uint16_t* source, uint8_t* target, int pitch,
                         const Placement& placement, const PixelLayout& layout, MixRow mixRow)
{
    const Axis& down = plan.down;
    const size_t rowBytes = size_t(placement.width) * sizeof(uint32_t);
    uint8_t* line = target + std::ptrdiff_t(placement.top) * pitch +
                    std::ptrdiff_t(placement.left) * std::ptrdiff_t(sizeof(uint32_t));
    mixedRows[0].row = mixedRows[1].row = -1;
    for (int y = 0; y < placement.height; ++y, line += pitch) {
        const int s = down.first[y];
        uint32_t* out = reinterpret_cast<uint32_t*>(line);
        if (down.weight[y] < Grid) {
            const MixedRow& upper = MixedRowOf(source, s, mixRow);
            PutRowBetween<P>(upper, MixedRowOf(source, s + 1, mixRow), down.weight[y], out,
                             placement.width, layout);
        } else if (y > 0 && down.first[y - 1] == s && down.weight[y - 1] == Grid) {
            std::memcpy(line, line - pitch, rowBytes);
        } else {
            PutRowFrom<P>(MixedRowOf(source, s, mixRow), out, placement.width, layout);
        }
    }
}

void EnlargeBaseline(const uint16_t* source, uint8_t* target, int pitch, const Placement& placement,
                     const PixelLayout& layout)
{
    Enlarge<Pixels>(source, target, pitch, placement, layout, MixRowBaseline);
}

__attribute__((target("avx2"))) void EnlargeWide(const uint16_t* source, uint8_t* target, int pitch,
                                                 const Placement& placement,
                                                 const PixelLayout& layout)
{
    Enlarge<WidePixels>(source, target, pitch, placement, layout, MixRowWide);
}

__attribute__((target("avx2,avx512f,avx512bw"))) void EnlargeWidest(const uint16_t* source,
                                                                    uint8_t* target, int pitch,
                                                                    const Placement& placement,
                                                                    const PixelLayout& layout)
{
    Enlarge<WidestPixels>(source, target, pitch, placement, layout, MixRowWidest);
}

// Any size, each target pixel summed from every source pixel it meets; the
// same sums as enlarging.
void Shrink(const uint16_t* source, uint8_t* target, int pitch, const Placement& placement,
            const PixelLayout& layout)
{
    const Axis& across = plan.across;
    const Axis& down = plan.down;
    static uint32_t sums[MaxSize][3];
    for (int y = 0; y < placement.height; ++y) {
        std::memset(sums, 0, sizeof sums[0] * size_t(placement.width));
        for (int s = down.first[y]; s < ScreenHeight && down.edges[s] < int32_t((y + 1) * Grid);
             ++s) {
            const uint32_t v = Shared(down, s, y);
            ScaleRow<Pixels, 1>(source + s * ScreenWidth, widened, 1, Widened);
            for (int j = 0; j < placement.width; ++j) {
                uint32_t mixed[3] = {0, 0, 0};
                for (int i = across.first[j];
                     i < ScreenWidth && across.edges[i] < int32_t((j + 1) * Grid); ++i) {
                    const uint32_t w = Shared(across, i, j);
                    for (int c = 0; c < 3; ++c) {
                        mixed[c] += (widened[i] >> (16 - 8 * c) & 0xFF) * w;
                    }
                }
                for (int c = 0; c < 3; ++c) {
                    sums[j][c] += mixed[c] * v;
                }
            }
        }
        uint32_t* out =
            reinterpret_cast<uint32_t*>(target + std::ptrdiff_t(placement.top + y) * pitch) +
            placement.left;
        for (int j = 0; j < placement.width; ++j) {
            uint32_t channel[3];
            for (int c = 0; c < 3; ++c) {
                channel[c] = (sums[j][c] + Grid * Grid / 2) >> (2 * SharpGridBits);
            }
            out[j] = Pack(channel[0], channel[1], channel[2], layout);
        }
    }
}

} // namespace

void ScaleScreenSharp(const uint16_t* source, uint8_t* target, int pitch,
                      const Placement& placement, const PixelLayout& layout)
{
    if (placement.width < 1 || placement.height < 1 || placement.width > MaxSize ||
        placement.height > MaxSize) {
        return;
    }
    PlanFor(placement);
    const bool shrunk = placement.width < ScreenWidth || placement.height < ScreenHeight;
    const Scaler scale = shrunk ? Shrink : WidestOf(EnlargeBaseline, EnlargeWide, EnlargeWidest);
    scale(source, target, pitch, placement, layout);
}

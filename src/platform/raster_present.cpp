// The back buffer into a window's 32-bit pixels, a group of pixels at a time:
// eight with the baseline instructions, sixteen with AVX2, thirty-two with
// AVX-512, the same pixels every way. Scales 1 to 4 (the desktops of today)
// repeat each pixel by shuffling lanes; larger ones fill.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "platform/raster_present.h"

#include "platform/platform.h"
#include "platform/raster.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

typedef uint32_t Pixels __attribute__((vector_size(16)));
typedef uint32_t WidePixels __attribute__((vector_size(32)));
typedef uint32_t WidestPixels __attribute__((vector_size(64)));

#define LANE_HELPER [[gnu::always_inline]] inline

// RGB565 pixels (in each lane's low 16 bits; what lies above is ignored) in
// the layout.
template <typename P> LANE_HELPER P Expand(P c, PixelLayout layout)
{
    P r = (c >> 11) & 31;
    P g = (c >> 5) & 63;
    P b = c & 31;
    r = (r << 3) | (r >> 2);
    g = (g << 2) | (g >> 4);
    b = (b << 3) | (b >> 2);
    return (r << layout.redShift) | (g << layout.greenShift) | (b << layout.blueShift) |
           layout.fixedBits;
}

// Where output lane `lane` of a group of n lanes repeated Scale times finds
// its pixel among the even lanes (0..n-1) and the odd ones (n..2n-1).
constexpr int StretchSource(int lane, int scale, int n)
{
    const int pixel = lane / scale;
    return pixel % 2 ? n + pixel / 2 : pixel / 2;
}

// Part `Part` of the row the even and odd pixels of a group make, each pixel
// repeated Scale times: the only shuffle a group needs, whatever the scale.
template <int Scale, int Part, typename P, std::size_t... Lane>
LANE_HELPER P Stretched(P even, P odd, std::index_sequence<Lane...>)
{
    constexpr int n = int(sizeof...(Lane));
    return __builtin_shufflevector(even, odd, StretchSource(Part * n + int(Lane), Scale, n)...);
}

template <typename P> LANE_HELPER void Store(uint32_t* out, P p)
{
    std::memcpy(out, &p, sizeof p);
}

template <int Scale, typename P, std::size_t... Part>
LANE_HELPER void StoreStretched(P even, P odd, uint32_t* out, std::index_sequence<Part...>)
{
    constexpr std::size_t lanes = sizeof(P) / sizeof(uint32_t);
    (Store(out + Part * lanes,
           Stretched<Scale, int(Part)>(even, odd, std::make_index_sequence<lanes>{})),
     ...);
}

// One source row into one target row, a group of two pixels a lane at a time
// (640 is a whole number of groups at every width): the even pixels are the
// low halves of the lanes, the odd ones the high halves.
template <typename P, int Scale>
LANE_HELPER void ScaleRow(const uint16_t* in, uint32_t* out, int scale, PixelLayout layout)
{
    constexpr int lanes = int(sizeof(P) / sizeof(uint32_t));
    for (int x = 0; x < ScreenWidth; x += 2 * lanes) {
        P pairs;
        std::memcpy(&pairs, in + x, sizeof pairs);
        const P even = Expand(pairs, layout);
        const P odd = Expand(pairs >> 16, layout);
        if constexpr (Scale > 0) {
            StoreStretched<Scale>(even, odd, out + x * Scale,
                                  std::make_index_sequence<2 * Scale>{});
        } else {
            uint32_t evens[lanes];
            uint32_t odds[lanes];
            std::memcpy(evens, &even, sizeof even);
            std::memcpy(odds, &odd, sizeof odd);
            for (int i = 0; i < lanes; ++i) {
                std::fill_n(out + (x + 2 * i) * scale, scale, evens[i]);
                std::fill_n(out + (x + 2 * i + 1) * scale, scale, odds[i]);
            }
        }
    }
}

// Each source row once, then copied down to the rest of its square's rows.
template <typename P, int Scale>
LANE_HELPER void ScaleRows(const uint16_t* source, uint8_t* target, int pitch, Placement placement,
                           PixelLayout layout)
{
    const int scale = placement.scale;
    const std::size_t rowBytes = std::size_t(ScreenWidth) * std::size_t(scale) * sizeof(uint32_t);
    uint8_t* row = target + std::ptrdiff_t(placement.top) * pitch +
                   std::ptrdiff_t(placement.left) * std::ptrdiff_t(sizeof(uint32_t));
    for (int y = 0; y < ScreenHeight; ++y) {
        ScaleRow<P, Scale>(source + y * ScreenWidth, reinterpret_cast<uint32_t*>(row), scale,
                           layout);
        for (int k = 1; k < scale; ++k) {
            std::memcpy(row + k * pitch, row, rowBytes);
        }
        row += std::ptrdiff_t(scale) * pitch;
    }
}

template <typename P>
LANE_HELPER void ScaleAny(const uint16_t* source, uint8_t* target, int pitch, Placement placement,
                          const PixelLayout& layout)
{
    switch (placement.scale) {
    case 1:
        return ScaleRows<P, 1>(source, target, pitch, placement, layout);
    case 2:
        return ScaleRows<P, 2>(source, target, pitch, placement, layout);
    case 3:
        return ScaleRows<P, 3>(source, target, pitch, placement, layout);
    case 4:
        return ScaleRows<P, 4>(source, target, pitch, placement, layout);
    default:
        return ScaleRows<P, 0>(source, target, pitch, placement, layout);
    }
}

void ScaleScreenBaseline(const uint16_t* source, uint8_t* target, int pitch, Placement placement,
                         const PixelLayout& layout)
{
    ScaleAny<Pixels>(source, target, pitch, placement, layout);
}

__attribute__((target("avx2"))) void ScaleScreenWide(const uint16_t* source, uint8_t* target,
                                                     int pitch, Placement placement,
                                                     const PixelLayout& layout)
{
    ScaleAny<WidePixels>(source, target, pitch, placement, layout);
}

__attribute__((target("avx2,avx512f,avx512bw"))) void ScaleScreenWidest(const uint16_t* source,
                                                                        uint8_t* target, int pitch,
                                                                        Placement placement,
                                                                        const PixelLayout& layout)
{
    ScaleAny<WidestPixels>(source, target, pitch, placement, layout);
}

} // namespace

Placement PlaceScreen(int width, int height)
{
    Placement placement;
    placement.scale = std::max(0, std::min(width / ScreenWidth, height / ScreenHeight));
    placement.left = (width - ScreenWidth * placement.scale) / 2;
    placement.top = (height - ScreenHeight * placement.scale) / 2;
    return placement;
}

void ScaleScreen(const uint16_t* source, uint8_t* target, int pitch, Placement placement,
                 const PixelLayout& layout)
{
    if (placement.scale < 1) {
        return;
    }
    if (WidestBlits()) {
        ScaleScreenWidest(source, target, pitch, placement, layout);
    } else if (WideBlits()) {
        ScaleScreenWide(source, target, pitch, placement, layout);
    } else {
        ScaleScreenBaseline(source, target, pitch, placement, layout);
    }
}

// The window scalers' groups of 32-bit pixels, and the widening of a row of
// RGB565 pixels into them at a whole step, which both scalers share. Included
// only by the scalers: their wide loops are compiled for AVX2 and AVX-512 from
// these same templates.
#pragma once

#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_present.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

typedef uint32_t Pixels __attribute__((vector_size(16)));
typedef uint32_t WidePixels __attribute__((vector_size(32)));
typedef uint32_t WidestPixels __attribute__((vector_size(64)));

#define LANE_HELPER [[gnu::always_inline]] inline

// 8-bit channels in the layout.
template <typename P> LANE_HELPER P Pack(P r, P g, P b, const PixelLayout& layout)
{
    return r << layout.redShift | g << layout.greenShift | b << layout.blueShift | layout.fixedBits;
}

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
    return Pack(r, g, b, layout);
}

template <typename P> LANE_HELPER P LoadLanes(const void* in)
{
    P p;
    std::memcpy(&p, in, sizeof p);
    return p;
}

template <typename P> LANE_HELPER void Store(uint32_t* out, P p)
{
    std::memcpy(out, &p, sizeof p);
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
// low halves of the lanes, the odd ones the high halves. Scales 1 to 4 (the
// desktops of today) repeat each pixel by shuffling lanes; Scale 0 fills
// `scale` copies.
template <typename P, int Scale>
LANE_HELPER void ScaleRow(const uint16_t* in, uint32_t* out, int scale, PixelLayout layout)
{
    constexpr int lanes = int(sizeof(P) / sizeof(uint32_t));
    for (int x = 0; x < ScreenWidth; x += 2 * lanes) {
        const P pairs = LoadLanes<P>(in + x);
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

// A scaler's three builds: the one for the widest loops the rasterizer may use.
using Scaler = void (*)(const uint16_t* source, uint8_t* target, int pitch,
                        const Placement& placement, const PixelLayout& layout);
inline Scaler WidestOf(Scaler baseline, Scaler wide, Scaler widest)
{
    return WidestBlits() ? widest : WideBlits() ? wide : baseline;
}

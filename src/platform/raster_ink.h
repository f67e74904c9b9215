// How the draw state turns a source pixel into a screen pixel, shared by the
// rasterizer's files. Worked out once per call, applied per pixel.
#pragma once

#include "platform/raster.h"

#include <cstdint>
#include <cstring>

struct Ink {
    bool invisible; // blending at opacity 0 or below: nothing changes
    bool plain;     // opaque at full brightness: source pixels go in as they are
    bool shade;     // brightness below 255 on some channel
    bool blend;
    int alpha; // 1..255 while blending
    int red, green, blue;
};

inline Ink CurrentInk()
{
    Ink ink{};
    ink.blend = drawState.blendMode == 1;
    ink.alpha = drawState.opacity > 255 ? 255 : drawState.opacity;
    ink.invisible = ink.blend && ink.alpha <= 0;
    if (ink.blend && ink.alpha == 255) {
        ink.blend = false; // the source exactly
    }
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    ink.red = clamp(drawState.red);
    ink.green = clamp(drawState.green);
    ink.blue = clamp(drawState.blue);
    ink.shade = ink.red != 255 || ink.green != 255 || ink.blue != 255;
    ink.plain = !ink.blend && !ink.shade;
    return ink;
}

inline uint16_t Shade(const Ink& ink, uint16_t c)
{
    unsigned r = (c >> 11) * ink.red / 255;
    unsigned g = ((c >> 5) & 63) * ink.green / 255;
    unsigned b = (c & 31) * ink.blue / 255;
    return uint16_t(r << 11 | g << 5 | b);
}

inline uint16_t Blend(uint16_t s, uint16_t d, int alpha)
{
    int q = 255 - alpha;
    unsigned r = ((s >> 11) * alpha + (d >> 11) * q) / 255;
    unsigned g = (((s >> 5) & 63) * alpha + ((d >> 5) & 63) * q) / 255;
    unsigned b = ((s & 31) * alpha + (d & 31) * q) / 255;
    return uint16_t(r << 11 | g << 5 | b);
}

// One source pixel onto dst (the caller has skipped transparent ones).
inline void Put(const Ink& ink, uint16_t* dst, uint16_t src)
{
    if (ink.shade) {
        src = Shade(ink, src);
    }
    *dst = ink.blend ? Blend(src, *dst, ink.alpha) : src;
}

// n pixels of one colour.
inline void FillSpan(const Ink& ink, uint16_t* dst, int n, uint16_t color)
{
    if (ink.shade) {
        color = Shade(ink, color);
    }
    if (!ink.blend) {
        for (int i = 0; i < n; ++i) {
            dst[i] = color;
        }
        return;
    }
    // The source's share of every channel is the same for the whole span.
    int q = 255 - ink.alpha;
    unsigned sr = (color >> 11) * ink.alpha;
    unsigned sg = ((color >> 5) & 63) * ink.alpha;
    unsigned sb = (color & 31) * ink.alpha;
    for (int i = 0; i < n; ++i) {
        uint16_t d = dst[i];
        unsigned r = (sr + (d >> 11) * q) / 255;
        unsigned g = (sg + ((d >> 5) & 63) * q) / 255;
        unsigned b = (sb + (d & 31) * q) / 255;
        dst[i] = uint16_t(r << 11 | g << 5 | b);
    }
}

// n source pixels, none of them skipped.
inline void CopySpan(const Ink& ink, uint16_t* dst, const uint16_t* src, int n)
{
    if (ink.plain) {
        std::memcpy(dst, src, size_t(n) * sizeof(uint16_t));
        return;
    }
    for (int i = 0; i < n; ++i) {
        Put(ink, dst + i, src[i]);
    }
}

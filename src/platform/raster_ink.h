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

// x / 255 for 0 <= x < 65535 (a channel product is at most 63 * 255), without a divide.
inline unsigned Div255(unsigned x)
{
    return (x + 1 + (x >> 8)) >> 8;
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
    unsigned r = Div255((s >> 11) * alpha + (d >> 11) * q);
    unsigned g = Div255(((s >> 5) & 63) * alpha + ((d >> 5) & 63) * q);
    unsigned b = Div255((s & 31) * alpha + (d & 31) * q);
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

// Eight pixels at a time (sixteen with AVX2, thirty-two with AVX-512), each channel in its own
// 16-bit lanes: a channel times 255 still fits in 16 bits, so the per-channel rules hold exactly.
// The lane helpers are always inlined, so that in the AVX2 loops (raster_ink.cpp) they compile to
// the wide registers.
typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef uint16_t WideLanes __attribute__((vector_size(32)));
typedef uint16_t WidestLanes __attribute__((vector_size(64)));
constexpr int LaneCount = 8;
#define LANE_HELPER template <typename V> [[gnu::always_inline]] inline

LANE_HELPER V LoadLanes(const uint16_t* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

LANE_HELPER void StoreLanes(uint16_t* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

LANE_HELPER V Div255(V x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

LANE_HELPER V ShadeLanes(const Ink& ink, V c)
{
    V r = Div255((c >> 11) * uint16_t(ink.red));
    V g = Div255(((c >> 5) & 63) * uint16_t(ink.green));
    V b = Div255((c & 31) * uint16_t(ink.blue));
    return (r << 11) | (g << 5) | b;
}

LANE_HELPER V BlendLanes(V s, V d, int alpha)
{
    uint16_t p = uint16_t(alpha);
    uint16_t q = uint16_t(255 - alpha);
    V r = Div255((s >> 11) * p + (d >> 11) * q);
    V g = Div255(((s >> 5) & 63) * p + ((d >> 5) & 63) * q);
    V b = Div255((s & 31) * p + (d & 31) * q);
    return (r << 11) | (g << 5) | b;
}

// The whole groups of a span of one colour blended onto dst; the pixels done.
LANE_HELPER int BlendFillGroups(const Ink& ink, uint16_t* dst, int n, uint16_t color)
{
    constexpr int count = sizeof(V) / sizeof(uint16_t);
    const V source = V{} + color;
    int i = 0;
    for (; i + count <= n; i += count) {
        StoreLanes(dst + i, BlendLanes(source, LoadLanes<V>(dst + i), ink.alpha));
    }
    return i;
}

// The whole groups of a span of source pixels shaded or blended onto dst; the pixels done.
LANE_HELPER int PutInkedGroups(const Ink& ink, uint16_t* dst, const uint16_t* src, int n,
                               bool transparent)
{
    constexpr int count = sizeof(V) / sizeof(uint16_t);
    int i = 0;
    for (; i + count <= n; i += count) {
        V s = LoadLanes<V>(src + i);
        V d = LoadLanes<V>(dst + i);
        V out = ink.shade ? ShadeLanes(ink, s) : s;
        if (ink.blend) {
            out = BlendLanes(out, d, ink.alpha);
        }
        if (transparent) {
            V keep = V(s != 0);
            out = (out & keep) | (d & ~keep);
        }
        StoreLanes(dst + i, out);
    }
    return i;
}
#undef LANE_HELPER

// The same sixteen at a time with AVX2, only while WideBlits(); and
// thirty-two with AVX-512, only while WidestBlits().
int BlendFillWide(const Ink& ink, uint16_t* dst, int n, uint16_t color);
int PutInkedWide(const Ink& ink, uint16_t* dst, const uint16_t* src, int n, bool transparent);
int BlendFillWidest(const Ink& ink, uint16_t* dst, int n, uint16_t color);
int PutInkedWidest(const Ink& ink, uint16_t* dst, const uint16_t* src, int n, bool transparent);

// n pixels of one colour.
inline void FillSpan(const Ink& ink, uint16_t* dst, int n, uint16_t color)
{
    if (ink.shade) {
        color = Shade(ink, color);
    }
    int i = 0;
    Lanes source = Lanes{} + color;
    if (!ink.blend) {
        for (; i + LaneCount <= n; i += LaneCount) {
            StoreLanes(dst + i, source);
        }
        for (; i < n; ++i) {
            dst[i] = color;
        }
        return;
    }
    i = WidestBlits() ? BlendFillWidest(ink, dst, n, color) : 0;
    i += WideBlits() ? BlendFillWide(ink, dst + i, n - i, color) : 0;
    i += BlendFillGroups<Lanes>(ink, dst + i, n - i, color);
    for (; i < n; ++i) {
        dst[i] = Blend(color, dst[i], ink.alpha);
    }
}

// n source pixels onto dst; with transparent, those that are 0 leave dst as it was.
inline void PutSpan(const Ink& ink, uint16_t* dst, const uint16_t* src, int n, bool transparent)
{
    if (ink.plain && !transparent) {
        std::memcpy(dst, src, size_t(n) * sizeof(uint16_t));
        return;
    }
    if (ink.plain && n >= LaneCount) {
        // The last group may overlap the one before: putting a pixel twice
        // gives the same result when nothing is blended.
        for (int i = 0;; i += LaneCount) {
            i = i + LaneCount > n ? n - LaneCount : i;
            Lanes s = LoadLanes<Lanes>(src + i);
            Lanes keep = Lanes(s != 0);
            StoreLanes(dst + i, (s & keep) | (LoadLanes<Lanes>(dst + i) & ~keep));
            if (i + LaneCount == n) {
                return;
            }
        }
    }
    int i = !ink.plain && WidestBlits() ? PutInkedWidest(ink, dst, src, n, transparent) : 0;
    i += !ink.plain && WideBlits() ? PutInkedWide(ink, dst + i, src + i, n - i, transparent) : 0;
    i += PutInkedGroups<Lanes>(ink, dst + i, src + i, n - i, transparent);
    for (; i < n; ++i) {
        if (src[i] != 0 || !transparent) {
            Put(ink, dst + i, src[i]);
        }
    }
}

// The back buffer into a window's 32-bit pixels by whole steps, a group of
// pixels at a time: eight with the baseline instructions, sixteen with AVX2,
// thirty-two with AVX-512, the same pixels every way; where the picture is
// placed, and which scaler serves.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "platform/raster_present.h"

#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_lanes.h"

#include <algorithm>
#include <cstring>

namespace {

// Each source row once, then copied down to the rest of its square's rows.
template <typename P, int Scale>
LANE_HELPER void ScaleRows(const uint16_t* source, uint8_t* target, int pitch,
                           const Placement& placement, PixelLayout layout)
{
    // Each source row is widened into 32-bit pixels once, then copied to the remaining scale - 1
    // rows of its band.
    const int scale = placement.scale;
    const std::size_t rowBytes = std::size_t(ScreenWidth) * std::size_t(scale) * sizeof(uint32_t);
    // pitch is in bytes per target row, while left is counted in 32-bit pixels.
    uint8_t* row = target + std::ptrdiff_t(placement.top) * pitch +
                   std::ptrdiff_t(placement.left) * std::ptrdiff_t(sizeof(uint32_t));
    for (int y = 0; y < ScreenHeight; ++y) {
        ScaleRow<P, Scale>(source + y * ScreenWidth, reinterpret_cast<uint32_t*>(row), scale,
                           layout);
        for (int k = 1; k < scale; ++k) {
            // Copying the finished row is cheaper than widening the same source row again.
            std::memcpy(row + k * pitch, row, rowBytes);
        }
        row += std::ptrdiff_t(scale) * pitch;
    }
}

template <typename P>
LANE_HELPER void ScaleAny(const uint16_t* source, uint8_t* target, int pitch,
                          const Placement& placement, const PixelLayout& layout)
{
    // Scales 1 to 4 use the shuffle builds. Any larger scale takes the fill path (Scale 0). Scales
    // below 1 never arrive here, because ScaleScreen sends them to the sharp scaler.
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

// The three builds share one template and differ only in lane width and target instructions, so
// they produce the same pixels.
void ScaleScreenBaseline(const uint16_t* source, uint8_t* target, int pitch,
                         const Placement& placement, const PixelLayout& layout)
{
    ScaleAny<Pixels>(source, target, pitch, placement, layout);
}

__attribute__((target("avx2"))) void ScaleScreenWide(const uint16_t* source, uint8_t* target,
                                                     int pitch, const Placement& placement,
                                                     const PixelLayout& layout)
{
    ScaleAny<WidePixels>(source, target, pitch, placement, layout);
}

__attribute__((target("avx2,avx512f,avx512bw"))) void ScaleScreenWidest(const uint16_t* source,
                                                                        uint8_t* target, int pitch,
                                                                        const Placement& placement,
                                                                        const PixelLayout& layout)
{
    ScaleAny<WidestPixels>(source, target, pitch, placement, layout);
}

} // namespace

Placement PlaceScreen(int width, int height)
{
    Placement placement;
    if (width <= 0 || height <= 0) {
        return placement;
    }
    const int64_t w = width;
    const int64_t h = height;
    // The largest whole step at which the back buffer fits the window on both axes.
    const int64_t whole = std::min(w / ScreenWidth, h / ScreenHeight);
    // The step reaches the share of the fitting size on at least one axis,
    // which is then the axis the fitting size fills.
    if (whole >= 1 && (100 * whole * ScreenWidth >= WholeStepPercent * w ||
                       100 * whole * ScreenHeight >= WholeStepPercent * h)) {
        // A whole step is taken only when the stepped picture reaches WholeStepPercent of the
        // window on at least one axis. Otherwise the picture is fitted to the window without
        // steps.
        placement.scale = int(whole);
        placement.width = ScreenWidth * placement.scale;
        placement.height = ScreenHeight * placement.scale;
    } else if (w * ScreenHeight >= h * ScreenWidth) {
        // The window is relatively wider than the back buffer, so height fills it. The width is h
        // * ScreenWidth / ScreenHeight, rounded half up through (2a + b) / (2b).
        placement.height = height;
        placement.width = int((2 * h * ScreenWidth + ScreenHeight) / (2 * ScreenHeight));
    } else {
        placement.width = width;
        // The mirror case: width fills the window and the height is rounded the same way.
        placement.height = int((2 * w * ScreenHeight + ScreenWidth) / (2 * ScreenWidth));
    }
    // Centred; integer division puts an odd leftover pixel on the right or at the bottom.
    placement.left = (width - placement.width) / 2;
    placement.top = (height - placement.height) / 2;
    return placement;
}

std::string DescribePlacement(const Placement& placement, int width, int height)
{
    auto size = [](int w, int h) { return std::to_string(w) + " x " + std::to_string(h); };
    // Scale 0 means the picture was fitted without whole steps, described as sharp.
    return "the picture " + size(placement.width, placement.height) + " on the " +
           size(width, height) + " screen, " +
           (placement.scale > 0 ? "whole steps (" + std::to_string(placement.scale) + "x)"
                                : std::string("sharp"));
}

void ScaleScreen(const uint16_t* source, uint8_t* target, int pitch, const Placement& placement,
                 const PixelLayout& layout)
{
    // The all-zero placement that PlaceScreen returns for a non-positive window size draws
    // nothing.
    if (placement.width <= 0 || placement.height <= 0) {
        return;
    }
    if (placement.scale < 1) {
        ScaleScreenSharp(source, target, pitch, placement, layout);
    } else {
        // The widest build the current allowance permits.
        WidestOf(ScaleScreenBaseline, ScaleScreenWide, ScaleScreenWidest)(source, target, pitch,
                                                                          placement, layout);
    }
}

// Turned and scaled pictures (the rules are in raster.h): each row's span of
// screen pixels whose samples can show is found first (raster_turned_rows),
// then the spans are sampled with no tests left in the loop.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_ink.h"
#include "platform/raster_samples.h"
#include "platform/raster_turned_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double One = 4294967296.0; // fixed point: 32 fraction bits

// Quarter turns come in as pi / 2 in floating point, whose cosine is not quite 0.
double Snap(double v)
{
    if (std::fabs(v) < 1e-12) {
        return 0.0;
    }
    if (std::fabs(v - 1.0) < 1e-12) {
        return 1.0;
    }
    if (std::fabs(v + 1.0) < 1e-12) {
        return -1.0;
    }
    return v;
}

// Where the rectangle of columns [a0, a1) and rows [b0, b1), offset from the
// point that sits on (x, y), lands once turned and scaled. Rounding keeps
// order, so the extremes of a * c - b * s over the corners are those of the
// extreme products.
struct Extent {
    double minX, maxX, minY, maxY;
};

Extent TurnedExtent(int a0, int a1, int b0, int b1, double exRate, double c, double s)
{
    const double a[2] = {a0 * exRate, a1 * exRate};
    const double b[2] = {b0 * exRate, b1 * exRate};
    const double ac[2] = {a[0] * c, a[1] * c};
    const double as[2] = {a[0] * s, a[1] * s};
    const double bc[2] = {b[0] * c, b[1] * c};
    const double bs[2] = {b[0] * s, b[1] * s};
    return {std::min(ac[0], ac[1]) - std::max(bs[0], bs[1]),
            std::max(ac[0], ac[1]) - std::min(bs[0], bs[1]),
            std::min(as[0], as[1]) + std::min(bc[0], bc[1]),
            std::max(as[0], as[1]) + std::max(bc[0], bc[1])};
}

// std::floor and std::ceil to whole numbers, without the library call for
// numbers under 2^62 in size.
int64_t Floor(double v)
{
    if (!(std::fabs(v) < 0x1p62)) {
        return int64_t(std::floor(v));
    }
    const int64_t whole = int64_t(v);
    return whole - (double(whole) > v);
}

int64_t Ceil(double v)
{
    if (!(std::fabs(v) < 0x1p62)) {
        return int64_t(std::ceil(v));
    }
    const int64_t whole = int64_t(v);
    return whole + (double(whole) < v);
}

} // namespace

void BlitTurned(const Picture& picture, int x, int y, double exRate, double angle, bool transparent,
                bool mirror)
{
    const int w = picture.width;
    const int h = picture.height;
    if (!std::isfinite(exRate) || !std::isfinite(angle) || std::fabs(exRate) < 1e-6 || w <= 0 ||
        h <= 0) {
        return;
    }
    if (exRate == 1.0 && angle == 0.0) {
        BlitPicture(picture, x - w / 2, y - h / 2, transparent, mirror);
        return;
    }
    Ink ink = CurrentInk();
    if (ink.invisible) {
        return;
    }
    const double c = Snap(std::cos(angle));
    const double s = Snap(std::sin(angle));
    const int cx = w / 2;
    const int cy = h / 2;

    // Screen rectangle around the turned picture, a pixel wider on every side.
    // Its left column is where each row's fixed-point map starts.
    const Extent all = TurnedExtent(-cx, w - cx, -cy, h - cy, exRate, c, s);
    const int64_t left = std::max<int64_t>(Floor(x + all.minX) - 1, 0);
    const int64_t right = std::min<int64_t>(Ceil(x + all.maxX) + 1, ScreenWidth);
    int64_t top = std::max<int64_t>(Floor(y + all.minY) - 1, 0);
    int64_t bottom = std::min<int64_t>(Ceil(y + all.maxY) + 1, ScreenHeight);

    // With transparency only the outline can show.
    if (transparent) {
        const Outline& box = picture.outline;
        if (box.left >= box.right) {
            return;
        }
        if (std::fabs(exRate) < 1e4) {
            // Only rows near the turned rectangle can reach it: the fixed point
            // strays from the exact map by far less than a pixel at these scales.
            const int a0 = mirror ? w - box.right : box.left;
            const int a1 = mirror ? w - box.left : box.right;
            const Extent near =
                TurnedExtent(a0 - cx, a1 - cx, box.top - cy, box.bottom - cy, exRate, c, s);
            top = std::max<int64_t>(top, Floor(y + near.minY) - 1);
            bottom = std::min<int64_t>(bottom, Ceil(y + near.maxY) + 1);
        }
    }
    if (left >= right || top >= bottom) {
        return;
    }

    // The inverse map in fixed point, stepped along each row.
    TurnedMap map{&picture, x,  y, left, right - left, c,          s, 1.0 / exRate,
                  cx,       cy, 0, 0,    mirror,       transparent};
    map.uStep = RoundToInteger(c * map.inv * One);
    map.vStep = RoundToInteger(-s * map.inv * One);
    const Outline& box = picture.outline;
    // With transparency, from the outline's rectangle and the transparent
    // pixels around it, whose corner is (box.left - 1, box.top - 1).
    const SampleSource source =
        transparent ? SampleSource{PictureRow(picture, box.top - 1) + box.left - 1,
                                   PictureStride(picture), box.bottom - box.top + 2}
                    : SampleSource{PictureRow(picture, 0), PictureStride(picture), h};
    const SampleWalk walk = MakeSampleWalk(source, mirror ? -map.uStep : map.uStep, map.vStep);
    uint16_t* line = backBuffer + top * ScreenWidth + left;
    const uint16_t* end = backBuffer + ScreenWidth * ScreenHeight;
    // Every row's span first, then the drawing.
    RowSpans spans;
    FindRowSpans(map, top, bottom, spans);
    if (ink.plain) {
        PutRowSpans(walk, spans, int(bottom - top), line, ScreenWidth, end, transparent);
        return;
    }
    uint16_t samples[MaxSamples + SampleSlack];
    for (int k = 0; k < bottom - top; ++k, line += ScreenWidth) {
        const SampleRun run = RowRun(walk, spans, k);
        if (run.n > 0) {
            PutSamples(walk, run.u, run.v, run.n, samples);
            PutSpan(ink, line + run.first, samples, run.n, transparent);
        }
    }
}

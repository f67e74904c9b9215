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
// point that sits on (x, y), lands once turned and scaled.
struct Extent {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
};

Extent TurnedExtent(int a0, int a1, int b0, int b1, double exRate, double c, double s)
{
    Extent e;
    for (int corner = 0; corner < 4; ++corner) {
        double a = ((corner & 1) ? a1 : a0) * exRate;
        double b = ((corner & 2) ? b1 : b0) * exRate;
        double dx = a * c - b * s;
        double dy = a * s + b * c;
        e.minX = std::min(e.minX, dx);
        e.maxX = std::max(e.maxX, dx);
        e.minY = std::min(e.minY, dy);
        e.maxY = std::max(e.maxY, dy);
    }
    return e;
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
    const int64_t left = std::max<int64_t>(int64_t(std::floor(x + all.minX)) - 1, 0);
    const int64_t right = std::min<int64_t>(int64_t(std::ceil(x + all.maxX)) + 1, ScreenWidth);
    int64_t top = std::max<int64_t>(int64_t(std::floor(y + all.minY)) - 1, 0);
    int64_t bottom = std::min<int64_t>(int64_t(std::ceil(y + all.maxY)) + 1, ScreenHeight);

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
            top = std::max<int64_t>(top, int64_t(std::floor(y + near.minY)) - 1);
            bottom = std::min<int64_t>(bottom, int64_t(std::ceil(y + near.maxY)) + 1);
        }
    }
    if (left >= right || top >= bottom) {
        return;
    }

    // The inverse map in fixed point, stepped along each row.
    TurnedMap map{&picture, x,  y, left, right - left, c,          s, 1.0 / exRate,
                  cx,       cy, 0, 0,    mirror,       transparent};
    map.uStep = std::llround(c * map.inv * One);
    map.vStep = std::llround(-s * map.inv * One);
    // Every row's span first, then the drawing.
    RowSpans spans;
    FindRowSpans(map, top, bottom, spans);
    const Outline& box = picture.outline;
    // With transparency, from the outline's rectangle and the transparent
    // pixels around it, whose corner is (box.left - 1, box.top - 1).
    const SampleSource source =
        transparent ? SampleSource{PictureRow(picture, box.top - 1) + box.left - 1,
                                   PictureStride(picture), box.bottom - box.top + 2}
                    : SampleSource{PictureRow(picture, 0), PictureStride(picture), h};
    const SampleWalk walk = MakeSampleWalk(source, mirror ? -map.uStep : map.uStep, map.vStep);
    uint16_t* line = backBuffer + top * ScreenWidth + left;
    if (ink.plain) {
        PutRowSpans(walk, spans, int(bottom - top), line, ScreenWidth,
                    backBuffer + ScreenWidth * ScreenHeight, transparent);
        return;
    }
    uint16_t samples[MaxSamples + SampleSlack];
    for (int k = 0; k < bottom - top; ++k, line += ScreenWidth) {
        const int first = spans.first[k];
        const int count = spans.last[k] - first;
        if (count > 0) {
            PutSamples(walk, spans.u[k] + first * walk.du, spans.v[k] + first * walk.dv, count,
                       samples);
            PutSpan(ink, line + first, samples, count, transparent);
        }
    }
}

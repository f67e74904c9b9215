// Turned and scaled pictures (the rules are in raster.h). Each row's span of
// screen pixels whose samples can show is worked out once, so the inner loop
// tests nothing. Drawn opaque, the span is exact: the samples that land in
// the picture, by the fixed-point sums. With transparency only the opaque
// rectangle can show; the span is found in floating point, a sliver wider,
// and sampled from the rectangle's padded copy, whose transparent border
// takes the samples that fall just outside.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_ink.h"
#include "platform/raster_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double One = 4294967296.0; // fixed point: 32 fraction bits

// How far a transparent span may reach past the opaque rectangle, in picture
// pixels: far more than the fixed point strays from the floating-point map
// (under a millionth), far less than the padding.
constexpr double Slack = 1.0 / 64;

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

// std::llround without the library call: halves away from zero, exact while |x| < 2^62.
int64_t RoundToInteger(double x)
{
    int64_t whole = int64_t(x);
    double fraction = x - double(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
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

// Narrows the steps [first, last) of a row to those where start + i * step
// may lie in [0, limit) by floating point, a step wider on each side.
void NarrowRow(double start, double step, double limit, int64_t& first, int64_t& last)
{
    if (step == 0.0) {
        if (start < 0.0 || start >= limit) {
            last = first;
        }
        return;
    }
    double a = std::clamp(-start / step, -1e15, 1e15);
    double b = std::clamp((limit - start) / step, -1e15, 1e15);
    if (a > b) {
        std::swap(a, b);
    }
    first = std::max(first, int64_t(std::floor(a)) - 1);
    last = std::min(last, int64_t(std::ceil(b)) + 1);
}

// One coordinate of the map along a row, start + i * step in fixed point, and
// the values [low, high) its samples must keep to. A falling coordinate is
// worked negated, with its bounds, so that it rises.
struct Axis {
    int64_t step; // 0 or more
    bool negated;
    int64_t low, high;
    double perStep; // 1 / step, for a first guess
};

Axis MakeAxis(int64_t step, int lowPixel, int highPixel)
{
    Axis axis;
    axis.negated = step < 0;
    axis.step = axis.negated ? -step : step;
    axis.low = int64_t(lowPixel) << 32;
    axis.high = int64_t(highPixel) << 32;
    if (axis.negated) {
        // low <= -t < high is 1 - high <= t < 1 - low.
        int64_t low = 1 - axis.high;
        axis.high = 1 - axis.low;
        axis.low = low;
    }
    axis.perStep = axis.step != 0 ? 1.0 / double(axis.step) : 0.0;
    return axis;
}

// The first i in [0, n] with start + i * step >= target, or n.
int64_t FirstReaching(int64_t start, const Axis& axis, int64_t target, int64_t n)
{
    // The guess lies within a hundredth of a step of the exact quotient, so the
    // answer is its nearest whole number or the one after, as the integer sum
    // decides.
    double guess = std::clamp(double(target - start) * axis.perStep, -1.0, double(n + 1));
    int64_t i = int64_t(guess + 0.5);
    i += start + i * axis.step < target;
    return std::clamp<int64_t>(i, 0, n);
}

// Narrows the steps [first, last) of a row of n to those whose sample keeps to
// the axis' bounds.
void KeepInside(int64_t start, const Axis& axis, int64_t n, int64_t& first, int64_t& last)
{
    if (axis.negated) {
        start = -start;
    }
    if (axis.step == 0) {
        if (start < axis.low || start >= axis.high) {
            last = first;
        }
        return;
    }
    first = std::max(first, FirstReaching(start, axis, axis.low, n));
    last = std::min(last, FirstReaching(start, axis, axis.high, n));
}

// The steps of a row whose samples come near the outline, in floating point.
// Along each of four directions (across, down and the two diagonals) a row's
// position is start + i * step, to be kept within [low - Slack, high + Slack];
// that holds for i from from - start * perStep to to - start * perStep.
struct NearOutline {
    double perStep[4];
    double from[4];
    double to[4];
};

NearOutline MakeNearOutline(const Outline& box, double acrossStep, double downStep)
{
    const double steps[4] = {acrossStep, downStep, acrossStep + downStep, acrossStep - downStep};
    const int lows[4] = {box.left, box.top, box.sumLow, box.differenceLow};
    const int highs[4] = {box.right, box.bottom, box.sumHigh, box.differenceHigh};
    NearOutline near;
    for (int k = 0; k < 4; ++k) {
        // A row that keeps its position counts as one with a very small step:
        // every i is near, or none.
        const double perStep = steps[k] != 0.0 ? 1.0 / steps[k] : 0x1p100;
        const double from = (lows[k] - Slack) * perStep;
        const double to = (highs[k] + Slack) * perStep;
        near.perStep[k] = perStep;
        near.from[k] = perStep > 0 ? from : to;
        near.to[k] = perStep > 0 ? to : from;
    }
    return near;
}

// Narrows the steps [first, last) of a row of n to those near the outline, give
// or take rounding, given the row's starts across and down.
void KeepNear(const NearOutline& near, double across, double down, int64_t n, int64_t& first,
              int64_t& last)
{
    const double starts[4] = {across, down, across + down, across - down};
    double a = -1.0;
    double b = double(n + 1);
    for (int k = 0; k < 4; ++k) {
        a = std::max(a, near.from[k] - starts[k] * near.perStep[k]);
        b = std::min(b, near.to[k] - starts[k] * near.perStep[k]);
    }
    // Whole steps from a up to b: ceil(a) and floor(b), by truncating positive numbers.
    constexpr double Far = 1024.0; // more than n + 1
    a = std::min(a, double(n + 1));
    b = std::max(b, -1.0);
    first = std::max(first, int64_t(Far) - int64_t(Far - a));
    last = std::min(last, int64_t(b + Far) - int64_t(Far) + 1);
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

    // With transparency only the opaque rectangle can show.
    const Outline& box = picture.outline;
    if (transparent) {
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
    const double inv = 1.0 / exRate;
    const int64_t uStep = std::llround(c * inv * One);
    const int64_t vStep = std::llround(-s * inv * One);
    const int64_t n = right - left;
    // A row is also held to its floating-point line through the picture, a
    // step wider at each end. That can only cut samples the fixed point takes
    // when a step is a few units (the rounding of the step then adds up to
    // more than a step along the row); otherwise it is skipped.
    const bool uLine = std::llabs(uStep) <= n + 2;
    const bool vLine = std::llabs(vStep) <= n + 2;
    // Mirrored, column w - 1 - floor(u) is the whole part of (w << 32) - 1 - u,
    // or w - u in floating point.
    const int64_t du = mirror ? -uStep : uStep;
    const Axis across = MakeAxis(du, 0, w);
    const Axis down = MakeAxis(vStep, 0, h);
    const NearOutline near = MakeNearOutline(box, mirror ? -c * inv : c * inv, -s * inv);
    // Samples come from the padded rectangle, whose corner is (box.left - 1, box.top - 1).
    const SampleSource source = transparent
                                    ? SampleSource{picture.padded.data(), box.right - box.left + 2,
                                                   box.bottom - box.top + 2}
                                    : SampleSource{picture.pixels.data(), w, h};
    const SampleWalk walk = MakeSampleWalk(source, du, vStep);
    const int64_t uOrigin = transparent ? int64_t(box.left - 1) << 32 : 0;
    const int64_t vOrigin = transparent ? int64_t(box.top - 1) << 32 : 0;
    const double dx = double(left) + 0.5 - x;
    // Every row's span first: rows do not depend on each other, so the
    // processor works on several at once.
    struct Span {
        int64_t u, v; // at the span's first pixel
        int first, last;
    };
    Span spans[ScreenHeight];
    for (int64_t py = top; py < bottom; ++py) {
        const double dy = double(py) + 0.5 - y;
        const double u0 = (dx * c + dy * s) * inv + cx;
        const double v0 = (-dx * s + dy * c) * inv + cy;
        int64_t first = 0;
        int64_t last = n;
        if (uLine) {
            NarrowRow(u0, c * inv, w, first, last);
        }
        if (vLine) {
            NarrowRow(v0, -s * inv, h, first, last);
        }
        int64_t u = RoundToInteger(u0 * One);
        const int64_t v = RoundToInteger(v0 * One);
        if (mirror) {
            u = (int64_t(w) << 32) - 1 - u;
        }
        if (transparent) {
            KeepNear(near, mirror ? w - u0 : u0, v0, n, first, last);
        } else {
            KeepInside(u, across, n, first, last);
            KeepInside(v, down, n, first, last);
        }
        if (first >= last) {
            first = last = 0; // (the floating-point line may leave first far past n)
        }
        spans[py - top] = {u + first * du - uOrigin, v + first * vStep - vOrigin, int(first),
                           int(last)};
    }
    uint16_t samples[MaxSamples];
    for (int64_t py = top; py < bottom; ++py) {
        const Span& span = spans[py - top];
        if (span.first >= span.last) {
            continue;
        }
        const int count = span.last - span.first;
        uint16_t* line = backBuffer + py * ScreenWidth + left + span.first;
        if (ink.plain) {
            PutSamples(walk, span.u, span.v, count, line, transparent);
        } else {
            PutSamples(walk, span.u, span.v, count, samples, false);
            PutSpan(ink, line, samples, count, transparent);
        }
    }
}

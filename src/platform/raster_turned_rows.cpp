// Where the screen rows of a turned blit meet the picture. Drawn opaque, a
// row's span is exact: the samples that land in the picture, by the
// fixed-point sums. With transparency only the outline can show: the span is
// found in floating point, a sliver wider; the samples just outside fall on
// transparent pixels, the picture's own or its border.
// Rows are worked four at a time with AVX2 where the processor has it.
#include "platform/raster_turned_rows.h"
#include "platform/raster_samples.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double One = 4294967296.0; // fixed point: 32 fraction bits

// How far a transparent span may reach past the outline, in picture pixels:
// far more than the fixed point strays from the floating-point map (under a
// millionth), far less than the padding.
constexpr double Slack = 1.0 / 64;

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

// Made in place: a copy of the whole would wait on the stores of its parts.
void MakeNearOutline(const Outline& box, double acrossStep, double downStep, NearOutline& near)
{
    const double steps[4] = {acrossStep, downStep, acrossStep + downStep, acrossStep - downStep};
    const int lows[4] = {box.left, box.top, box.sumLow, box.differenceLow};
    const int highs[4] = {box.right, box.bottom, box.sumHigh, box.differenceHigh};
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

// What every row of a blit shares.
struct Rows {
    const TurnedMap& map;
    int w, h;
    double dx;
    // A row is also held to its floating-point line through the picture, a
    // step wider at each end. That can only cut samples the fixed point takes
    // when a step is a few units (the rounding of the step then adds up to
    // more than a step along the row); otherwise it is skipped.
    bool uLine, vLine;
    // Mirrored, column w - 1 - floor(u) is the whole part of (w << 32) - 1 - u,
    // or w - u in floating point.
    int64_t du;
    Axis across, down;
    NearOutline near;
    int64_t uOrigin, vOrigin; // the sampled source's corner, in the picture
};

Rows MakeRows(const TurnedMap& map)
{
    const Picture& picture = *map.picture;
    const Outline& box = picture.outline;
    const int64_t du = map.mirror ? -map.uStep : map.uStep;
    Rows rows{
        .map = map,
        .w = picture.width,
        .h = picture.height,
        .dx = double(map.left) + 0.5 - map.x,
        .uLine = std::llabs(map.uStep) <= map.n + 2,
        .vLine = std::llabs(map.vStep) <= map.n + 2,
        .du = du,
        .across = {},
        .down = {},
        .near = {},
        .uOrigin = map.transparent ? int64_t(box.left - 1) << 32 : 0,
        .vOrigin = map.transparent ? int64_t(box.top - 1) << 32 : 0,
    };
    if (map.transparent) {
        MakeNearOutline(box, map.mirror ? -map.c * map.inv : map.c * map.inv, -map.s * map.inv,
                        rows.near);
    } else {
        rows.across = MakeAxis(du, 0, picture.width);
        rows.down = MakeAxis(map.vStep, 0, picture.height);
    }
    return rows;
}

// Row k's span [first, last) from its fixed-point start (u, v).
void Finish(const Rows& rows, int64_t u, int64_t v, int64_t first, int64_t last, RowSpans& spans,
            int k)
{
    if (first >= last) {
        first = last = 0; // (the floating-point line may leave first far past n)
    }
    spans.u[k] = u - rows.uOrigin;
    spans.v[k] = v - rows.vOrigin;
    spans.first[k] = int32_t(first);
    spans.last[k] = int32_t(last);
}

void RowOneByOne(const Rows& rows, int64_t py, RowSpans& spans, int k)
{
    const TurnedMap& m = rows.map;
    const double dy = double(py) + 0.5 - m.y;
    const double u0 = (rows.dx * m.c + dy * m.s) * m.inv + m.cx;
    const double v0 = (-rows.dx * m.s + dy * m.c) * m.inv + m.cy;
    int64_t first = 0;
    int64_t last = m.n;
    if (rows.uLine) {
        NarrowRow(u0, m.c * m.inv, rows.w, first, last);
    }
    if (rows.vLine) {
        NarrowRow(v0, -m.s * m.inv, rows.h, first, last);
    }
    int64_t u = RoundToInteger(u0 * One);
    const int64_t v = RoundToInteger(v0 * One);
    if (m.mirror) {
        u = (int64_t(rows.w) << 32) - 1 - u;
    }
    if (m.transparent) {
        KeepNear(rows.near, m.mirror ? rows.w - u0 : u0, v0, m.n, first, last);
    } else {
        KeepInside(u, rows.across, m.n, first, last);
        KeepInside(v, rows.down, m.n, first, last);
    }
    Finish(rows, u, v, first, last, spans, k);
}

__attribute__((target("avx2"))) inline __m256d All(double v)
{
    return _mm256_set1_pd(v);
}

// RoundToInteger for four numbers under 2^51 in size. A half (less the last
// bit, so that nothing below a half rounds up) added away from zero and
// truncated rounds halves away from zero; the bits of 1.5 * 2^52 + a whole
// number, less those of 1.5 * 2^52, are the whole number.
__attribute__((target("avx2"))) inline __m256i RoundFour(__m256d x)
{
    const __m256d half = _mm256_or_pd(_mm256_and_pd(x, All(-0.0)), All(0.49999999999999994));
    const __m256d whole =
        _mm256_round_pd(_mm256_add_pd(x, half), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d magic = All(0x1.8p52);
    return _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(whole, magic)),
                            _mm256_castpd_si256(magic));
}

__attribute__((target("avx2"))) void RoundFourWide(const double* x, int64_t* out)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), RoundFour(_mm256_loadu_pd(x)));
}

// The rows of a transparent blit four at once, the same sums as RowOneByOne
// in the same order, so the same fixed-point starts; the spans may differ
// where a bound rounds to a whole step, which the slack allows. Only for
// blits whose steps are not small (no floating-point line) and whose map
// stays under 2^18 in size (whole numbers of the fixed point under 2^51
// convert exactly, and the rows' offsets add exactly).
struct NearRows {
    __m256d inv, dxc, dxs, s, c, cx, cy, n1;
    __m128i n;
    __m256i uOrigin, vOrigin;
};

struct FourRows {
    __m256i u, v;        // the starts at step 0, in the source
    __m128i first, last; // the spans
};

#define WIDE_HELPER __attribute__((target("avx2"), always_inline)) inline

WIDE_HELPER NearRows MakeNearRows(const Rows& rows)
{
    const TurnedMap& m = rows.map;
    return {All(m.inv),
            All(rows.dx * m.c),
            All(-rows.dx * m.s),
            All(m.s),
            All(m.c),
            All(m.cx),
            All(m.cy),
            All(double(m.n + 1)),
            _mm_set1_epi32(int(m.n)),
            _mm256_set1_epi64x(rows.uOrigin),
            _mm256_set1_epi64x(rows.vOrigin)};
}

// The rows whose dy (py + 0.5 - y) are in dy.
WIDE_HELPER FourRows FourNearRows(const Rows& rows, const NearRows& k, __m256d dy)
{
    const __m256d u0 =
        _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(k.dxc, _mm256_mul_pd(dy, k.s)), k.inv), k.cx);
    const __m256d v0 =
        _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(k.dxs, _mm256_mul_pd(dy, k.c)), k.inv), k.cy);
    __m256i u = RoundFour(_mm256_mul_pd(u0, All(One)));
    const __m256i v = RoundFour(_mm256_mul_pd(v0, All(One)));
    __m256d across = u0;
    if (rows.map.mirror) {
        u = _mm256_sub_epi64(_mm256_set1_epi64x((int64_t(rows.w) << 32) - 1), u);
        across = _mm256_sub_pd(All(rows.w), u0);
    }
    // KeepNear, four rows at once.
    const __m256d starts[4] = {across, v0, _mm256_add_pd(across, v0), _mm256_sub_pd(across, v0)};
    __m256d a = All(-1.0);
    __m256d b = k.n1;
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        const __m256d moved = _mm256_mul_pd(starts[d], All(rows.near.perStep[d]));
        a = _mm256_max_pd(a, _mm256_sub_pd(All(rows.near.from[d]), moved));
        b = _mm256_min_pd(b, _mm256_sub_pd(All(rows.near.to[d]), moved));
    }
    a = _mm256_min_pd(a, k.n1);
    b = _mm256_max_pd(b, All(-1.0));
    const __m128i first =
        _mm256_cvttpd_epi32(_mm256_round_pd(a, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC));
    const __m128i last =
        _mm256_cvttpd_epi32(_mm256_round_pd(b, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
    return {_mm256_sub_epi64(u, k.uOrigin), _mm256_sub_epi64(v, k.vOrigin),
            _mm_max_epi32(first, _mm_setzero_si128()),
            _mm_min_epi32(_mm_add_epi32(last, _mm_set1_epi32(1)), k.n)};
}

WIDE_HELPER __m256d FirstDy(const TurnedMap& m, int64_t top)
{
    return _mm256_add_pd(All(double(top) + 0.5 - m.y), _mm256_setr_pd(0.0, 1.0, 2.0, 3.0));
}

// Rows [top, bottom) four at once into spans, the last four reaching up to
// three rows past bottom.
__attribute__((target("avx2"))) void FourNearRowsToSpans(const Rows& rows, int64_t top,
                                                         int64_t bottom, RowSpans& spans)
{
    const NearRows k = MakeNearRows(rows);
    __m256d dy = FirstDy(rows.map, top);
    for (int64_t py = top, i = 0; py < bottom; py += 4, i += 4, dy = _mm256_add_pd(dy, All(4.0))) {
        const FourRows four = FourNearRows(rows, k, dy);
        _mm256_store_si256(reinterpret_cast<__m256i*>(spans.u + i), four.u);
        _mm256_store_si256(reinterpret_cast<__m256i*>(spans.v + i), four.v);
        _mm_store_si128(reinterpret_cast<__m128i*>(spans.first + i), four.first);
        _mm_store_si128(reinterpret_cast<__m128i*>(spans.last + i), four.last);
    }
}

#undef WIDE_HELPER

// Whether FourNearRows can take the blit's rows [top, bottom).
bool FourAtOnce(const Rows& rows, int64_t top, int64_t bottom)
{
    const TurnedMap& m = rows.map;
    if (!WideBlits() || !m.transparent || rows.uLine || rows.vLine) {
        return false;
    }
    // (The last four may go three rows past bottom.)
    const double dy = std::max(std::fabs(top + 0.5 - m.y), std::fabs(bottom + 3.5 - m.y));
    const double reach = (std::fabs(rows.dx) + dy) * std::fabs(m.inv) + rows.w + rows.h;
    return reach < 0x1p18;
}

} // namespace

int64_t RoundToInteger(double x)
{
    int64_t whole = int64_t(x);
    double fraction = x - double(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

void RoundFourToIntegers(const double* x, int64_t* out)
{
    RoundFourWide(x, out);
}

void FindRowSpans(const TurnedMap& map, int64_t top, int64_t bottom, RowSpans& spans)
{
    const Rows rows = MakeRows(map);
    // Rows do not depend on each other, so the processor works on several at once.
    if (FourAtOnce(rows, top, bottom)) {
        FourNearRowsToSpans(rows, top, bottom, spans);
        return;
    }
    for (int64_t py = top; py < bottom; ++py) {
        RowOneByOne(rows, py, spans, int(py - top));
    }
}

// Sampling a picture along a line, one pixel at a time or sixteen at once with
// AVX2 gathers where the processor has them. Both give the same samples: the
// whole parts of the same 64-bit sums.
#include "platform/raster_samples.h"

#include <immintrin.h>

namespace {

bool Has(BlitWidth width)
{
    __builtin_cpu_init(); // this may run before the library's own start-up
    switch (width) {
    case BlitWidth::One:
        return true;
    case BlitWidth::Avx2:
        return __builtin_cpu_supports("avx2");
    case BlitWidth::Avx512:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    }
    return false;
}

template <bool SkipZero>
void PutOneByOne(const uint16_t* pixels, int w, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                 uint16_t* out)
{
    for (int k = 0; k < n; ++k, u += du, v += dv) {
        uint16_t p = pixels[size_t(v >> 32) * size_t(w) + size_t(u >> 32)];
        if (!SkipZero || p != 0) {
            out[k] = p;
        }
    }
}

#define WIDE_HELPER __attribute__((target("avx2"), always_inline)) inline

WIDE_HELPER __m256i Load(const int64_t* p)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}

// The sums of sixteen steps, as SampleWalk keeps their offsets: steps 0-7 in
// [0] (even) and [1] (odd), steps 8-15 in [2] and [3].
struct Sums {
    __m256i u[4], v[4];
};

WIDE_HELPER Sums StartSums(const SampleWalk& walk, int64_t u, int64_t v)
{
    const __m256i u0 = _mm256_set1_epi64x(u);
    const __m256i v0 = _mm256_set1_epi64x(v);
    Sums sums;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        sums.u[k] = _mm256_add_epi64(u0, Load(walk.uOffsets + 4 * k));
        sums.v[k] = _mm256_add_epi64(v0, Load(walk.vOffsets + 4 * k));
    }
    return sums;
}

WIDE_HELPER void Advance(Sums& sums, __m256i du16, __m256i dv16)
{
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        sums.u[k] = _mm256_add_epi64(sums.u[k], du16);
        sums.v[k] = _mm256_add_epi64(sums.v[k], dv16);
    }
}

// The whole parts of eight sums, in step order: the even steps' high halves
// moved down, the odd ones' in place.
WIDE_HELPER __m256i Whole(__m256i even, __m256i odd)
{
    return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

// The source index of eight steps, from half h of the sums.
WIDE_HELPER __m256i Index(const Sums& sums, int h, __m256i width)
{
    return _mm256_add_epi32(_mm256_mullo_epi32(Whole(sums.v[2 * h], sums.v[2 * h + 1]), width),
                            Whole(sums.u[2 * h], sums.u[2 * h + 1]));
}

// Each lane loads two pixels (hence the 0 after the last); the first is kept.
// Lanes off in the mask load nothing and give 0.
WIDE_HELPER __m256i Gather(const SampleWalk& walk, __m256i index)
{
    const __m256i pair =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(walk.source.pixels), index, 2);
    return _mm256_and_si256(pair, _mm256_set1_epi32(0xFFFF));
}

WIDE_HELPER __m256i GatherSome(const SampleWalk& walk, __m256i index, __m256i mask)
{
    const __m256i pair = _mm256_mask_i32gather_epi32(
        _mm256_setzero_si256(), reinterpret_cast<const int*>(walk.source.pixels), index, mask, 2);
    return _mm256_and_si256(pair, _mm256_set1_epi32(0xFFFF));
}

// Lanes whose step is under n, for eight steps from first.
WIDE_HELPER __m256i Under(int n, int first)
{
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n - first), steps);
}

// Sixteen samples onto out[0, 16) whose first n (1 to 16) count: the others,
// and with SkipZero those that are 0, leave out as it was.
template <bool SkipZero>
WIDE_HELPER void PutSixteen(const SampleWalk& walk, const Sums& sums, __m256i width, int n,
                            uint16_t* out)
{
    __m256i low, high;
    if (n == 16) {
        low = Gather(walk, Index(sums, 0, width));
        high = Gather(walk, Index(sums, 1, width));
    } else {
        low = GatherSome(walk, Index(sums, 0, width), Under(n, 0));
        high = GatherSome(walk, Index(sums, 1, width), Under(n, 8));
    }
    const __m256i samples = _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0xD8);
    __m256i* to = reinterpret_cast<__m256i*>(out);
    if (!SkipZero && n == 16) {
        _mm256_storeu_si256(to, samples);
        return;
    }
    __m256i keep; // lanes that keep out's pixel
    if (SkipZero) {
        keep = _mm256_cmpeq_epi16(samples, _mm256_setzero_si256());
    } else {
        const __m256i steps =
            _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        keep = _mm256_cmpgt_epi16(steps, _mm256_set1_epi16(int16_t(n - 1)));
    }
    _mm256_storeu_si256(to, _mm256_blendv_epi8(samples, _mm256_loadu_si256(to), keep));
}

// The same for eight samples, n 1 to 8.
template <bool SkipZero>
WIDE_HELPER void PutEight(const SampleWalk& walk, const Sums& sums, __m256i width, int n,
                          uint16_t* out)
{
    const __m256i pairs = n == 8 ? Gather(walk, Index(sums, 0, width))
                                 : GatherSome(walk, Index(sums, 0, width), Under(n, 0));
    const __m128i samples =
        _mm_packus_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
    __m128i* to = reinterpret_cast<__m128i*>(out);
    __m128i keep;
    if (SkipZero) {
        keep = _mm_cmpeq_epi16(samples, _mm_setzero_si128());
    } else {
        keep =
            _mm_cmpgt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_set1_epi16(int16_t(n - 1)));
    }
    _mm_storeu_si128(to, _mm_blendv_epi8(samples, _mm_loadu_si128(to), keep));
}

// n samples from (u, v) onto out, which may be read and written (unchanged)
// up to the next multiple of eight or sixteen.
template <bool SkipZero>
WIDE_HELPER void PutWide(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out)
{
    const __m256i width = _mm256_set1_epi32(walk.source.stride);
    Sums sums = StartSums(walk, u, v);
    if (n <= 8) {
        PutEight<SkipZero>(walk, sums, width, n, out);
        return;
    }
    const __m256i du16 = _mm256_set1_epi64x(16 * walk.du);
    const __m256i dv16 = _mm256_set1_epi64x(16 * walk.dv);
    int k = 0;
    for (; k + 16 < n; k += 16) {
        PutSixteen<SkipZero>(walk, sums, width, 16, out + k);
        Advance(sums, du16, dv16);
    }
    if (n - k <= 8) {
        PutEight<SkipZero>(walk, sums, width, n - k, out + k);
    } else {
        PutSixteen<SkipZero>(walk, sums, width, n - k, out + k);
    }
}

// How far past n PutWide may touch out.
inline int WideReach(int n)
{
    return n <= 8 ? 8 : (n + 15) & ~15;
}

#undef WIDE_HELPER

// One call for all the rows, so that each row costs only its own work. A row
// that would touch end or beyond (the screen's last) goes one by one.
template <bool SkipZero>
__attribute__((target("avx2"))) void PutRowSpansWide(const SampleWalk& walk, const RowSpans& spans,
                                                     int count, uint16_t* line, int pitch,
                                                     const uint16_t* end)
{
    const SampleSource& source = walk.source;
    for (int k = 0; k < count; ++k, line += pitch) {
        const SampleRun run = RowRun(walk, spans, k);
        if (run.n <= 0) {
            continue;
        }
        uint16_t* out = line + run.first;
        if (end - out >= WideReach(run.n)) {
            PutWide<SkipZero>(walk, run.u, run.v, run.n, out);
        } else {
            PutOneByOne<SkipZero>(source.pixels, source.stride, run.u, run.v, walk.du, walk.dv,
                                  run.n, out);
        }
    }
}

#define WIDEST __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))

// n samples from (u, v) onto out, sixteen at a time with AVX-512: each group's
// whole parts picked from the high halves of its sixteen 64-bit sums, lanes
// past n masked off in the gather and the store (so out is not touched past
// n); with SkipZero, samples that are 0 are masked off the store too.
template <bool SkipZero>
WIDEST inline void PutWidest(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out)
{
    const __m512i width = _mm512_set1_epi32(walk.source.stride);
    const __m512i highHalves =
        _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    const __m512i du16 = _mm512_set1_epi64(16 * walk.du);
    const __m512i dv16 = _mm512_set1_epi64(16 * walk.dv);
    const __m512i u0 = _mm512_set1_epi64(u);
    const __m512i v0 = _mm512_set1_epi64(v);
    const int64_t* uSteps = walk.uOffsets;
    const int64_t* vSteps = walk.vOffsets;
    __m512i uLow = _mm512_add_epi64(u0, _mm512_load_si512(uSteps));
    __m512i uHigh = _mm512_add_epi64(u0, _mm512_load_si512(uSteps + 8));
    __m512i vLow = _mm512_add_epi64(v0, _mm512_load_si512(vSteps));
    __m512i vHigh = _mm512_add_epi64(v0, _mm512_load_si512(vSteps + 8));
    const int* pixels = reinterpret_cast<const int*>(walk.source.pixels);
    for (int k = 0; k < n; k += 16) {
        const int left = n - k;
        const __mmask16 on = left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1);
        const __m512i column = _mm512_permutex2var_epi32(uLow, highHalves, uHigh);
        const __m512i row = _mm512_permutex2var_epi32(vLow, highHalves, vHigh);
        const __m512i index = _mm512_add_epi32(_mm512_mullo_epi32(row, width), column);
        // Each lane loads two pixels (hence the 0 after the last); the first is kept.
        const __m512i pairs =
            _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), on, index, pixels, 2);
        const __m256i samples = _mm512_maskz_cvtepi32_epi16(on, pairs);
        const __mmask16 put = SkipZero ? _mm256_mask_test_epi16_mask(on, samples, samples) : on;
        _mm256_mask_storeu_epi16(out + k, put, samples);
        uLow = _mm512_add_epi64(uLow, du16);
        uHigh = _mm512_add_epi64(uHigh, du16);
        vLow = _mm512_add_epi64(vLow, dv16);
        vHigh = _mm512_add_epi64(vHigh, dv16);
    }
}

template <bool SkipZero>
WIDEST void PutRowSpansWidest(const SampleWalk& walk, const RowSpans& spans, int count,
                              uint16_t* line, int pitch)
{
    for (int k = 0; k < count; ++k, line += pitch) {
        const SampleRun run = RowRun(walk, spans, k);
        if (run.n > 0) {
            PutWidest<SkipZero>(walk, run.u, run.v, run.n, line + run.first);
        }
    }
}

WIDEST void PutSamplesWidest(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out)
{
    PutWidest<false>(walk, u, v, n, out);
}

#undef WIDEST

__attribute__((target("avx2"))) void PutSamplesWide(const SampleWalk& walk, int64_t u, int64_t v,
                                                    int n, uint16_t* out)
{
    PutWide<false>(walk, u, v, n, out);
}

__attribute__((target("avx2"))) void SetWideOffsets(SampleWalk& walk)
{
    if (walk.widest) {
        for (int k = 0; k < 2; ++k) {
            const int64_t d = k == 0 ? walk.du : walk.dv;
            const __m256i four = _mm256_setr_epi64x(0, d, 2 * d, 3 * d);
            int64_t* offsets = k == 0 ? walk.uOffsets : walk.vOffsets;
            for (int j = 0; j < 4; ++j) {
                _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + 4 * j),
                                   _mm256_add_epi64(four, _mm256_set1_epi64x(4 * j * d)));
            }
        }
        return;
    }
    for (int k = 0; k < 2; ++k) {
        const int64_t d = k == 0 ? walk.du : walk.dv;
        const __m256i even = _mm256_setr_epi64x(0, 2 * d, 4 * d, 6 * d);
        int64_t* offsets = k == 0 ? walk.uOffsets : walk.vOffsets;
        const int64_t steps[4] = {0, 1, 8, 9};
        for (int j = 0; j < 4; ++j) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + 4 * j),
                               _mm256_add_epi64(even, _mm256_set1_epi64x(steps[j] * d)));
        }
    }
}

} // namespace

bool wideBlitsInUse = Has(BlitWidth::Avx2);
bool widestBlitsInUse = Has(BlitWidth::Avx512);

void AllowWideBlits(BlitWidth widest)
{
    wideBlitsInUse = widest != BlitWidth::One && Has(BlitWidth::Avx2);
    widestBlitsInUse = widest == BlitWidth::Avx512 && Has(BlitWidth::Avx512);
}

bool ProcessorHas(BlitWidth width)
{
    return Has(width);
}

SampleWalk MakeSampleWalk(SampleSource source, int64_t du, int64_t dv)
{
    SampleWalk walk;
    walk.source = source;
    walk.du = du;
    walk.dv = dv;
    // Eight lanes of 32-bit pixel indices.
    walk.wide = wideBlitsInUse && int64_t(source.stride) * source.rows < (int64_t(1) << 31);
    walk.widest = walk.wide && widestBlitsInUse;
    if (walk.wide) {
        SetWideOffsets(walk);
    }
    return walk;
}

void PutSamples(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out)
{
    const SampleSource& source = walk.source;
    if (walk.widest) {
        PutSamplesWidest(walk, u, v, n, out);
    } else if (walk.wide) {
        PutSamplesWide(walk, u, v, n, out);
    } else {
        PutOneByOne<false>(source.pixels, source.stride, u, v, walk.du, walk.dv, n, out);
    }
}

void PutRowSpans(const SampleWalk& walk, const RowSpans& spans, int count, uint16_t* line,
                 int pitch, const uint16_t* end, bool skipZero)
{
    if (walk.widest) {
        if (skipZero) {
            PutRowSpansWidest<true>(walk, spans, count, line, pitch);
        } else {
            PutRowSpansWidest<false>(walk, spans, count, line, pitch);
        }
        return;
    }
    if (walk.wide) {
        if (skipZero) {
            PutRowSpansWide<true>(walk, spans, count, line, pitch, end);
        } else {
            PutRowSpansWide<false>(walk, spans, count, line, pitch, end);
        }
        return;
    }
    const SampleSource& source = walk.source;
    for (int k = 0; k < count; ++k, line += pitch) {
        const SampleRun run = RowRun(walk, spans, k);
        if (run.n <= 0) {
            continue;
        }
        uint16_t* out = line + run.first;
        if (skipZero) {
            PutOneByOne<true>(source.pixels, source.stride, run.u, run.v, walk.du, walk.dv, run.n,
                              out);
        } else {
            PutOneByOne<false>(source.pixels, source.stride, run.u, run.v, walk.du, walk.dv, run.n,
                               out);
        }
    }
}

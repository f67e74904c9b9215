// Sampling a picture along a line, one pixel at a time or eight at once with
// AVX2 gathers where the processor has them. Both give the same samples: the
// whole parts of the same 64-bit sums.
#include "platform/raster_samples.h"

#include <immintrin.h>

namespace {

bool HasAvx2()
{
    __builtin_cpu_init(); // this may run before the library's own start-up
    return __builtin_cpu_supports("avx2");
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

__attribute__((target("avx2"))) inline __m256i Load(const int64_t* p)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight samples from (u, v). The even steps' sums in one register and the odd
// ones' in another, so that their whole parts (the high halves) interleave in order.
__attribute__((target("avx2"))) inline void
PutEight(const SampleWalk& walk, __m256i width, int64_t u, int64_t v, bool skipZero, uint16_t* out)
{
    const __m256i u0 = _mm256_set1_epi64x(u);
    const __m256i v0 = _mm256_set1_epi64x(v);
    __m256i column =
        _mm256_blend_epi32(_mm256_srli_epi64(_mm256_add_epi64(u0, Load(walk.uEven)), 32),
                           _mm256_add_epi64(u0, Load(walk.uOdd)), 0xAA);
    __m256i row = _mm256_blend_epi32(_mm256_srli_epi64(_mm256_add_epi64(v0, Load(walk.vEven)), 32),
                                     _mm256_add_epi64(v0, Load(walk.vOdd)), 0xAA);
    __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(row, width), column);
    // Each lane loads two pixels (hence the 0 after the last); the first is kept.
    __m256i pair =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(walk.source.pixels), index, 2);
    const __m256i low = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1,
                                         0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
    __m128i samples =
        _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_shuffle_epi8(pair, low), 0x08));
    __m128i* to = reinterpret_cast<__m128i*>(out);
    if (skipZero) {
        __m128i zero = _mm_cmpeq_epi16(samples, _mm_setzero_si128());
        samples = _mm_blendv_epi8(samples, _mm_loadu_si128(to), zero);
    }
    _mm_storeu_si128(to, samples);
}

__attribute__((target("avx2"))) inline void PutWide(const SampleWalk& walk, int64_t u, int64_t v,
                                                    int n, uint16_t* out, bool skipZero)
{
    const __m256i width = _mm256_set1_epi32(walk.source.stride);
    const int64_t du = walk.du;
    const int64_t dv = walk.dv;
    // The last eight first, then the rest from the start: the eights may
    // overlap, and putting the same samples twice changes nothing. (In this
    // order a load seldom waits on the store it overlaps.)
    PutEight(walk, width, u + (n - 8) * du, v + (n - 8) * dv, skipZero, out + n - 8);
    for (int k = 0; k < n - 8; k += 8) {
        PutEight(walk, width, u + k * du, v + k * dv, skipZero, out + k);
    }
}

// One call for all the rows, so that each row costs only its own work.
__attribute__((target("avx2"))) void PutRowSpansWide(const SampleWalk& walk, const RowSpan* spans,
                                                     int count, uint16_t* line, int pitch,
                                                     bool skipZero)
{
    const SampleSource& source = walk.source;
    for (int k = 0; k < count; ++k, line += pitch) {
        const RowSpan& span = spans[k];
        const int n = span.last - span.first;
        if (n >= 8) {
            PutWide(walk, span.u, span.v, n, line + span.first, skipZero);
        } else if (n > 0 && skipZero) {
            PutOneByOne<true>(source.pixels, source.stride, span.u, span.v, walk.du, walk.dv, n,
                              line + span.first);
        } else if (n > 0) {
            PutOneByOne<false>(source.pixels, source.stride, span.u, span.v, walk.du, walk.dv, n,
                               line + span.first);
        }
    }
}

} // namespace

bool wideBlitsInUse = HasAvx2();

void AllowWideBlits(bool allowed)
{
    wideBlitsInUse = allowed && HasAvx2();
}

SampleWalk MakeSampleWalk(const SampleSource& source, int64_t du, int64_t dv)
{
    SampleWalk walk;
    walk.source = source;
    walk.du = du;
    walk.dv = dv;
    // Eight lanes of 32-bit pixel indices.
    walk.wide = wideBlitsInUse && int64_t(source.stride) * source.rows < (int64_t(1) << 31);
    for (int k = 0; k < 4; ++k) {
        walk.uEven[k] = 2 * k * du;
        walk.uOdd[k] = (2 * k + 1) * du;
        walk.vEven[k] = 2 * k * dv;
        walk.vOdd[k] = (2 * k + 1) * dv;
    }
    return walk;
}

void PutSamples(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out, bool skipZero)
{
    const SampleSource& source = walk.source;
    if (walk.wide && n >= 8) {
        PutWide(walk, u, v, n, out, skipZero);
    } else if (skipZero) {
        PutOneByOne<true>(source.pixels, source.stride, u, v, walk.du, walk.dv, n, out);
    } else {
        PutOneByOne<false>(source.pixels, source.stride, u, v, walk.du, walk.dv, n, out);
    }
}

void PutRowSpans(const SampleWalk& walk, const RowSpan* spans, int count, uint16_t* line, int pitch,
                 bool skipZero)
{
    if (walk.wide) {
        PutRowSpansWide(walk, spans, count, line, pitch, skipZero);
        return;
    }
    for (int k = 0; k < count; ++k, line += pitch) {
        const RowSpan& span = spans[k];
        if (span.first < span.last) {
            PutSamples(walk, span.u, span.v, span.last - span.first, line + span.first, skipZero);
        }
    }
}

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

bool wideBlits = HasAvx2();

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

// Per-row constants of the wide loop: the offsets of eight steps, the even
// ones in one register and the odd ones in another, so that their whole
// parts (the high halves) interleave in order.
struct Steps {
    __m256i uEven, uOdd, vEven, vOdd, width;
};

__attribute__((target("avx2"))) inline void PutEight(const uint16_t* pixels, const Steps& steps,
                                                     int64_t u, int64_t v, bool skipZero,
                                                     uint16_t* out)
{
    const __m256i u0 = _mm256_set1_epi64x(u);
    const __m256i v0 = _mm256_set1_epi64x(v);
    __m256i column = _mm256_blend_epi32(_mm256_srli_epi64(_mm256_add_epi64(u0, steps.uEven), 32),
                                        _mm256_add_epi64(u0, steps.uOdd), 0xAA);
    __m256i row = _mm256_blend_epi32(_mm256_srli_epi64(_mm256_add_epi64(v0, steps.vEven), 32),
                                     _mm256_add_epi64(v0, steps.vOdd), 0xAA);
    __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(row, steps.width), column);
    // Each lane loads two pixels (hence the 0 after the last); the first is kept.
    __m256i pair = _mm256_i32gather_epi32(reinterpret_cast<const int*>(pixels), index, 2);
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

__attribute__((target("avx2"))) void PutWide(const uint16_t* pixels, int w, int64_t u, int64_t v,
                                             int64_t du, int64_t dv, int n, uint16_t* out,
                                             bool skipZero)
{
    Steps steps;
    steps.uEven = _mm256_setr_epi64x(0, 2 * du, 4 * du, 6 * du);
    steps.uOdd = _mm256_setr_epi64x(du, 3 * du, 5 * du, 7 * du);
    steps.vEven = _mm256_setr_epi64x(0, 2 * dv, 4 * dv, 6 * dv);
    steps.vOdd = _mm256_setr_epi64x(dv, 3 * dv, 5 * dv, 7 * dv);
    steps.width = _mm256_set1_epi32(w);
    // The last eight first, then the rest from the start: the eights may
    // overlap, and putting the same samples twice changes nothing. (In this
    // order a load seldom waits on the store it overlaps.)
    PutEight(pixels, steps, u + (n - 8) * du, v + (n - 8) * dv, skipZero, out + n - 8);
    for (int k = 0; k < n - 8; k += 8) {
        PutEight(pixels, steps, u + k * du, v + k * dv, skipZero, out + k);
    }
}

} // namespace

void AllowWideBlits(bool allowed)
{
    wideBlits = allowed && HasAvx2();
}

void PutSamples(const SampleSource& source, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                uint16_t* out, bool skipZero)
{
    const uint16_t* pixels = source.pixels;
    const int w = source.stride;
    // Eight lanes of 32-bit pixel indices.
    if (wideBlits && n >= 8 && int64_t(w) * source.rows < (int64_t(1) << 31)) {
        PutWide(pixels, w, u, v, du, dv, n, out, skipZero);
    } else if (skipZero) {
        PutOneByOne<true>(pixels, w, u, v, du, dv, n, out);
    } else {
        PutOneByOne<false>(pixels, w, u, v, du, dv, n, out);
    }
}

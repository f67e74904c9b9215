// Sampling a picture along straight lines, for the turned blits.
#pragma once

#include "platform/raster.h"

#include <cstdint>

// The longest run of samples a blit asks for at once: a screen row.
constexpr int MaxSamples = 640;
// How far past its n samples PutSamples may write (whatever it likes).
constexpr int SampleSlack = 16;
// The most rows a blit has spans for: the screen's, and four more.
constexpr int MaxRows = 480 + 4;

// Pixels to sample, row by row, stride to a row, with one 0 after the last.
struct SampleSource {
    const uint16_t* pixels;
    int stride;
    int rows;
};

// How a blit walks its source: every line of samples steps by (du, dv), in
// fixed point with 32 fraction bits. Made once per blit.
struct SampleWalk {
    SampleSource source;
    int64_t du, dv;
    bool wide;   // sixteen samples at a time with AVX2
    bool widest; // the same with AVX-512
    // The offsets of sixteen steps, for the wide loops. AVX2: steps 0, 2, 4,
    // 6, then 1, 3, 5, 7, then the same from 8. AVX-512: steps 0 to 15.
    alignas(64) int64_t uOffsets[16], vOffsets[16];
};

SampleWalk MakeSampleWalk(SampleSource source, int64_t du, int64_t dv);

// n samples onto out, the first at (u, v); every sample must lie in the
// source. out needs room for SampleSlack more.
void PutSamples(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out);

// The spans of a blit's rows: row k's steps [first[k], last[k]) from the
// blit's left column whose samples can show (none when first >= last), and
// (u[k], v[k]), the fixed-point sample of its step 0 in the walk's source.
// Room for four rows more than the screen has, worked four at a time.
struct RowSpans {
    alignas(32) int64_t u[MaxRows];
    alignas(32) int64_t v[MaxRows];
    alignas(32) int32_t first[MaxRows];
    alignas(32) int32_t last[MaxRows];
};

// Row k's span as a run of samples: n of them (none when n <= 0) from its
// step first, the first at (u, v).
struct SampleRun {
    int64_t u, v;
    int first, n;
};

inline SampleRun RowRun(const SampleWalk& walk, const RowSpans& spans, int k)
{
    const int first = spans.first[k];
    return {spans.u[k] + first * walk.du, spans.v[k] + first * walk.dv, first,
            spans.last[k] - first};
}

// Spans [0, count) onto the screen rows starting at line, pitch apart (steps
// counted from there); with skipZero, samples that are 0 leave the screen as
// it was. Pixels past a span, short of end, may be read and written back
// unchanged.
void PutRowSpans(const SampleWalk& walk, const RowSpans& spans, int count, uint16_t* line,
                 int pitch, const uint16_t* end, bool skipZero);

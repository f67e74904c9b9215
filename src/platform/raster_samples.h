// Sampling a picture along straight lines, for the turned blits.
#pragma once

#include "platform/raster.h"

#include <cstdint>

// The longest run of samples a blit asks for at once: a screen row.
constexpr int MaxSamples = 640;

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
    bool wide; // eight samples at a time
    // The offsets of eight steps, for the wide loop: even ones, then odd ones.
    alignas(32) int64_t uEven[4], uOdd[4], vEven[4], vOdd[4];
};

SampleWalk MakeSampleWalk(const SampleSource& source, int64_t du, int64_t dv);

// n samples onto out, the first at (u, v); every sample must lie in the
// source. With skipZero, samples that are 0 leave out as it was.
void PutSamples(const SampleWalk& walk, int64_t u, int64_t v, int n, uint16_t* out, bool skipZero);

// The steps [first, last) of a screen row, from a blit's left column, whose
// samples can show; and (u, v), the fixed-point sample of the first in the
// walk's source.
struct RowSpan {
    int64_t u, v;
    int first, last;
};

// Span k onto the screen row starting at line + k * pitch (its steps counted
// from there); with skipZero, samples that are 0 leave the screen as it was.
void PutRowSpans(const SampleWalk& walk, const RowSpan* spans, int count, uint16_t* line, int pitch,
                 bool skipZero);

// Sampling a picture along a straight line, for the turned and stretched blits.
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

// n samples onto out, from (u, v) adding (du, dv) after each; both are fixed
// point with 32 fraction bits, and every sample must lie in the source. With
// skipZero, samples that are 0 leave out as it was.
void PutSamples(const SampleSource& source, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                uint16_t* out, bool skipZero);

// Sampling a picture along a straight line, for the turned and stretched blits.
#pragma once

#include "platform/raster.h"

#include <cstdint>

// The longest run of samples a blit asks for at once: a screen row.
constexpr int MaxSamples = 640;

// n samples of the picture onto out, from (u, v) adding (du, dv) after each;
// both are fixed point with 32 fraction bits, and every sample must lie in
// the picture. With skipZero, samples that are 0 leave out as it was.
void PutSamples(const Picture& picture, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                uint16_t* out, bool skipZero);

// Where the screen rows of a turned blit meet the picture.
#pragma once

#include "platform/raster.h"
#include "platform/raster_samples.h"

#include <cstdint>

// A turned blit's map from screen pixel (left + i, py) back into the picture:
// u = (dx * c + dy * s) * inv + cx and v = (-dx * s + dy * c) * inv + cy, with
// dx = left + 0.5 - x and dy = py + 0.5 - y. In fixed point (32 fraction bits)
// each row starts from u and v rounded and adds uStep and vStep per pixel.
struct TurnedMap {
    const Picture* picture;
    int x, y;
    int64_t left, n; // the screen rectangle's columns [left, left + n)
    double c, s, inv;
    int cx, cy;
    int64_t uStep, vStep;
    bool mirror;
    bool transparent;
};

// The spans of rows [top, bottom), into spans [0, bottom - top).
void FindRowSpans(const TurnedMap& map, int64_t top, int64_t bottom, RowSpans& spans);

// std::llround without the library call: halves away from zero, exact while
// |x| < 2^62; and four at once with AVX2 (only while WideBlits()), exact while
// |x| < 2^51. The rows' fixed-point starts depend on it to the last unit.
int64_t RoundToInteger(double x);
void RoundFourToIntegers(const double* x, int64_t* out);

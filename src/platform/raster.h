// The 16-bit software rasterizer: every drawing operation ends here, writing
// RGB565 pixels into backBuffer through the current draw state. The same code
// serves the window and the headless backend.
//
// Rules decided here (each one is tested in tests/platform):
// - Colours are RGB565; only the low 16 bits of a colour argument count.
//   MakeColor clamps each channel to 0..255 before dropping low bits.
// - Brightness (r, g, b) scales the source colour before blending, each
//   channel in its own width: c5 * r / 255 (truncated), likewise 6-bit green
//   and 5-bit blue. 255 leaves a channel exactly as it was;
//   values outside 0..255 count as the nearest end.
// - Blend mode 1 with opacity p: per channel in its own width,
//   (s * p + d * (255 - p)) / 255, truncated. p above 255 counts as 255 (the
//   source exactly); p 0 or below draws nothing. Any mode but 1 is opaque.
// - Transparency is judged on the picture's own pixel (0 after conversion),
//   before brightness, so a darkened picture keeps its holes.
// - Pictures are sampled at destination pixel centres. Stretching:
//   u = floor((px - x1 + 0.5) * w / (x2 - x1)), the same for rows.
// - Turning: the picture's point (w / 2, h / 2) (rounded down) sits on (x, y)
//   (both are pixel corners); a destination centre is mapped back by the
//   inverse turn and scale, and the source pixel under it is drawn. A positive
//   angle turns clockwise on screen. Sine and cosine within 1e-12 of 0 or 1
//   are snapped, so quarter turns move whole rows without loss or doubling.
//   exRate 1 with angle 0 is exactly DrawGraph(x - w / 2, y - h / 2); exRate
//   under 1e-6 in size (0 included) or a non-finite angle or scale draws
//   nothing; a negative exRate is a half
//   turn of the positive one. turnFlag mirrors the picture before turning.
//   To the last bit: the map is held in fixed point with 32 fraction bits;
//   each screen row starts from the map of the left column of the rectangle
//   around the turned picture (a pixel wider on every side, within the
//   screen), rounded halves away from 0, and adds the rounded step per
//   pixel. A sample must also lie on the row's floating-point line through
//   the picture, a step wider at each end; that decides only for steps of a
//   few units (a millionth of a radian from a quarter turn).
// - Where the processor has AVX2 the blits work eight or sixteen pixels at a
//   time, and with AVX-512 the turned blits' samples sixteen with masks and
//   the ink thirty-two; the pixels are the same as one at a time (tested
//   every way against a per-pixel reference in
//   tests/platform/raster_reference_test.cpp).
// - Lines: the ends are put in order (smaller x first, then smaller y), the
//   first end is drawn and the second is not. Along the longer axis every
//   step takes the pixel nearest to the true line on the other axis, a half
//   rounded away from the first end. A zero-length line draws nothing.
// - Boxes: corners normalised to min/max; pixels min <= x < max; the outline
//   is the one-pixel ring inside that rectangle, each pixel drawn once.
// - Circles: the disk is every pixel (x + dx, y + dy) with dx*dx + dy*dy <= r*r
//   (r 0 is one pixel); the outline is every pixel of that disk with a
//   4-neighbour outside it. Worked row by row over the screen's rows only.
// - Text: DejaVu Sans at 16 points, unsmoothed; its ink pixels are drawn in
//   the colour through the state; a non-zero edge colour first paints every
//   pixel around the letters (8 neighbours) once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A run of non-transparent pixels within one picture row.
struct PixelRun {
    int32_t start;
    int32_t length;
};

// Where a picture's non-transparent pixels lie: within the rectangle
// [left, right) x [top, bottom) (all 0 when there are none), and every point
// (u, v) of them within an octagon: u + v in [sumLow, sumHigh], u - v in
// [differenceLow, differenceHigh].
struct Outline {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int sumLow = 0;
    int sumHigh = 0;
    int differenceLow = 0;
    int differenceHigh = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    // (width + 2) x (height + 2), row by row: the picture with a transparent
    // pixel all around (turned blits sample a sliver past the outline), then
    // one 0 (wide loads may read a pixel past the last). See PictureRow.
    std::vector<uint16_t> pixels;
    std::vector<PixelRun> runs;   // every row's runs, left to right
    std::vector<int32_t> rowRuns; // height + 1: row y's runs are [rowRuns[y], rowRuns[y + 1])
    Outline outline;
};

// The distance from a picture's row to the next in its pixels.
inline int PictureStride(const Picture& picture)
{
    return picture.width + 2;
}

// Row y of a picture, from column 0; y -1 and height, and column -1 and
// width, are the transparent border.
inline const uint16_t* PictureRow(const Picture& picture, int y)
{
    return picture.pixels.data() + std::size_t(y + 1) * std::size_t(PictureStride(picture)) + 1;
}

struct DrawState {
    int blendMode = 0;
    int opacity = 255;
    int red = 255;
    int green = 255;
    int blue = 255;
};

extern DrawState drawState;

// Builds a picture from RGB565 pixels, with its runs of non-transparent pixels.
void BuildPicture(Picture& picture, int width, int height, const uint16_t* pixels);

// transparent: skip source pixels that are 0. mirror: left to right.
void BlitPicture(const Picture& picture, int x, int y, bool transparent, bool mirror);
void BlitExtended(const Picture& picture, int x1, int y1, int x2, int y2, bool transparent);
void BlitTurned(const Picture& picture, int x, int y, double exRate, double angle, bool transparent,
                bool mirror);

// How wide the blits may work: a pixel at a time, eight or sixteen at once
// with AVX2, or with AVX-512 (BW and VL) as well: the turned blits' samples
// sixteen at once and the ink thirty-two. Each is used only where the processor has it; all are
// allowed by default, and tests narrow them to check every path.
enum class BlitWidth { One, Avx2, Avx512 };
void AllowWideBlits(BlitWidth widest);
// Whether the processor has the instructions a width needs.
bool ProcessorHas(BlitWidth width);
// Whether AVX2 is in use, and AVX-512.
extern bool wideBlitsInUse;
extern bool widestBlitsInUse;
inline bool WideBlits()
{
    return wideBlitsInUse;
}
inline bool WidestBlits()
{
    return widestBlitsInUse;
}

void RasterLine(int x1, int y1, int x2, int y2, uint16_t color);
void RasterBox(int x1, int y1, int x2, int y2, uint16_t color, bool fill);
void RasterCircle(int x, int y, int r, uint16_t color, bool fill);
void RasterPixel(int x, int y, uint16_t color);

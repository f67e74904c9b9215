// The back buffer widened and scaled into a window's own 32-bit pixels, for
// displays where no GPU scales the picture. The picture keeps its 4:3 shape
// and fills the target's height or width, centred. Where the largest whole
// step comes near that size, each RGB565 pixel becomes a square of
// whole-number size; elsewhere the picture is scaled sharp: each pixel a block
// of even size, only the target pixels an edge crosses mixing the two colours
// by the area each covers. Channels are widened to 8 bits by repeating their
// top bits (the expansion the renderer's texture gets too).
#pragma once

#include <cstdint>
#include <string>

// A 32-bit pixel with 8-bit channels: where each channel's byte sits, and the
// bits every pixel carries (an alpha channel's, opaque).
struct PixelLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t fixedBits = 0;
};

// Where the picture sits in a target: the rectangle at (left, top) of width x
// height, the rest bars. scale is the whole step (width = 640 * scale), or 0
// where the picture is scaled sharp to its size; width 0 where the target has
// no pixels.
struct Placement {
    int scale = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Whole steps wherever the largest one reaches at least this share of the
// fitting size (so 1920 x 1080 shows 2x, not 2.25x sharp).
constexpr int WholeStepPercent = 85;

// The fitting size is rounded to the nearest pixel (halves up) on the axis the
// target does not fill; the picture is centred, an odd pixel of bar going to
// the right or the bottom.
Placement PlaceScreen(int width, int height);

// How the placement shows the picture, for the log: "the picture 1024 x 768 on
// the 1366 x 768 screen, sharp".
std::string DescribePlacement(const Placement& placement, int width, int height);

// Writes the 640 x 480 source into the placement's rectangle of the target
// (rows `pitch` bytes apart), and nothing outside it.
void ScaleScreen(const uint16_t* source, uint8_t* target, int pitch, const Placement& placement,
                 const PixelLayout& layout);

// The sharp scale (raster_sharp.cpp), for placements with scale 0. Along each
// axis the source pixels' edges are put on a grid of 1/256 of a target pixel
// (edge i of n at round(i * size * 256 / n), halves up); a target pixel takes
// each source pixel in proportion to the grid cells it shares with it across
// and down (weights of 256 * 256 in all), and the weighted sum of each 8-bit
// channel is divided by 65536 once, rounded to nearest, halves up.
constexpr int SharpGridBits = 8;
void ScaleScreenSharp(const uint16_t* source, uint8_t* target, int pitch,
                      const Placement& placement, const PixelLayout& layout);

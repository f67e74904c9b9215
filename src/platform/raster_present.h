// The back buffer widened and scaled into a window's own 32-bit pixels, for
// displays where no GPU scales the picture: each RGB565 pixel becomes a square
// of whole-number size, its channels widened to 8 bits by repeating their top
// bits (the expansion the renderer's texture gets too).
#pragma once

#include <cstdint>

// A 32-bit pixel with 8-bit channels: where each channel's byte sits, and the
// bits every pixel carries (an alpha channel's, opaque).
struct PixelLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t fixedBits = 0;
};

// Where the picture sits in a target: scaled by the largest whole number that
// fits, centred (the rest are bars). scale 0 when 640 x 480 does not fit.
struct Placement {
    int scale = 0;
    int left = 0;
    int top = 0;
};
Placement PlaceScreen(int width, int height);

// Writes the 640 x 480 source into the placement's rectangle of the target
// (rows `pitch` bytes apart), and nothing outside it. scale 1 or more.
void ScaleScreen(const uint16_t* source, uint8_t* target, int pitch, Placement placement,
                 const PixelLayout& layout);

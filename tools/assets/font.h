// Words on the pictures: an embedded 5 x 7 block font, scaled up by whole
// pixels, with a vertical colour gradient and a one-pixel edge. Embedding it
// keeps the output the same on every machine.
#pragma once

#include "assets/canvas.h"

#include <string_view>

struct TextStyle {
    int sx = 2, sy = 2; // size of one font pixel
    int gap = 1;        // font pixels between letters
    Rgb top{255, 255, 255}, bottom{160, 160, 160};
    Rgb edge{40, 40, 60};
    bool outline = true;
};

// Upper-case letters, digits, space and - ! / . : $ + ? < > '; others draw as space.
int TextWidth(std::string_view line, const TextStyle& style);
// One line with its top left at (x, y).
void DrawText(Canvas& canvas, std::string_view line, int x, int y, const TextStyle& style);
// Lines split at '\n', centred in the rectangle, as large as fits: the style's
// colours are kept, its sizes are chosen (letters at most twice as tall as wide).
void DrawTextFitted(Canvas& canvas, std::string_view text, int x, int y, int w, int h,
                    TextStyle style);

// A small software canvas for painting the stand-in pictures: 24-bit colour,
// exact black (0, 0, 0) meaning transparent. Every paint call keeps painted
// pixels visible after the game's reduction to RGB565 (see PutPixel).
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // row-major, top row first
};

struct Pt {
    float x = 0, y = 0;
};

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Xform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

Canvas MakeCanvas(int width, int height);

// Colours are clamped to 0..255.
Rgb MakeRgb(int r, int g, int b);
Rgb Mix(Rgb from, Rgb to, float t);
Rgb Brighten(Rgb c, float k); // multiply each channel by k
bool IsTransparent(Rgb c);

// Near-black colours are raised so that no painted pixel becomes 0 in RGB565,
// which the game would take for transparent.
void PutPixel(Canvas& canvas, int x, int y, Rgb c);
void ErasePixel(Canvas& canvas, int x, int y);
Rgb GetPixel(const Canvas& canvas, int x, int y); // outside: transparent

// Rectangles exclude their right and bottom edges.
void FillRect(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb c);
void FillRectShaded(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom);
void FillEllipse(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb c);
void FillCircle(Canvas& canvas, float cx, float cy, float r, Rgb c);
void Ring(Canvas& canvas, float cx, float cy, float inner, float outer, Rgb c);
// A disc whose colour runs from `centre` at the middle to `edge` at radius r.
void RadialGlow(Canvas& canvas, float cx, float cy, float r, Rgb centre, Rgb edge);

// Polygons are filled by pixel centres, even-odd.
void FillPolygon(Canvas& canvas, const std::vector<Pt>& pts, Rgb c);
// Vertical gradient over the polygon's own height.
void FillPolygonShaded(Canvas& canvas, const std::vector<Pt>& pts, Rgb top, Rgb bottom);
void StrokeLine(Canvas& canvas, Pt a, Pt b, float width, Rgb c);
void StrokePolygon(Canvas& canvas, const std::vector<Pt>& pts, float width, Rgb c);

Xform Translate(float x, float y);
Xform RotateDeg(float degrees); // clockwise on screen
Xform ScaleXY(float sx, float sy);
Xform Then(const Xform& first, const Xform& second); // first, then second
Pt Apply(const Xform& m, Pt p);
std::vector<Pt> Apply(const Xform& m, const std::vector<Pt>& pts);

// Copies src onto dst with its top left at (x, y); transparent pixels are skipped.
void Blit(Canvas& dst, const Canvas& src, int x, int y);
// Nearest-pixel copy of src scaled into the rectangle (x, y, w, h) of dst.
void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int w, int h);
// The picture mirrored left to right.
Canvas Mirrored(const Canvas& src);

// A small deterministic generator: the same pictures on every run and host.
struct Rng {
    uint32_t state = 1;
};
uint32_t NextRandom(Rng& rng);
float RandomUnit(Rng& rng);              // 0 <= value < 1
int RandomInt(Rng& rng, int lo, int hi); // lo..hi inclusive

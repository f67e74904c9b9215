// Shapes onto the back buffer: pixels, lines, boxes and circles.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_ink.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Columns [x0, x1) of row y, clipped to the screen.
static void Span(const Ink& ink, int64_t y, int64_t x0, int64_t x1, uint16_t color)
{
    if (y < 0 || y >= ScreenHeight) {
        return;
    }
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, ScreenWidth);
    if (x0 < x1) {
        FillSpan(ink, backBuffer + y * ScreenWidth + x0, int(x1 - x0), color);
    }
}

static void Dot(const Ink& ink, int64_t x, int64_t y, uint16_t color)
{
    if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
        Put(ink, backBuffer + y * ScreenWidth + x, color);
    }
}

void RasterPixel(int x, int y, uint16_t color)
{
    Ink ink = CurrentInk();
    if (!ink.invisible) {
        Dot(ink, x, y, color);
    }
}

void RasterLine(int x1, int y1, int x2, int y2, uint16_t color)
{
    Ink ink = CurrentInk();
    if (ink.invisible || (x1 == x2 && y1 == y2)) {
        return;
    }
    if (x2 < x1 || (x2 == x1 && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t dx = int64_t(x2) - x1; // >= 0
    const int64_t dy = int64_t(y2) - y1;
    const int64_t ady = dy < 0 ? -dy : dy;
    const int64_t sy = dy < 0 ? -1 : 1;
    if (dx >= ady) {
        // Steps along x; only those on screen columns are visited.
        const int64_t n = dx;
        int64_t first = std::max<int64_t>(0, -int64_t(x1));
        int64_t last = std::min<int64_t>(n, ScreenWidth - int64_t(x1));
        for (int64_t i = first; i < last; ++i) {
            int64_t off = (2 * i * ady + n) / (2 * n);
            Dot(ink, x1 + i, y1 + sy * off, color);
        }
    } else {
        const int64_t n = ady;
        int64_t first, last;
        if (sy > 0) {
            first = std::max<int64_t>(0, -int64_t(y1));
            last = std::min<int64_t>(n, ScreenHeight - int64_t(y1));
        } else {
            first = std::max<int64_t>(0, int64_t(y1) - (ScreenHeight - 1));
            last = std::min<int64_t>(n, int64_t(y1) + 1);
        }
        for (int64_t i = first; i < last; ++i) {
            int64_t off = (2 * i * dx + n) / (2 * n);
            Dot(ink, x1 + off, y1 + sy * i, color);
        }
    }
}

void RasterBox(int x1, int y1, int x2, int y2, uint16_t color, bool fill)
{
    Ink ink = CurrentInk();
    const int64_t left = std::min(x1, x2);
    const int64_t right = std::max(x1, x2);
    const int64_t top = std::min(y1, y2);
    const int64_t bottom = std::max(y1, y2);
    if (ink.invisible || left >= right || top >= bottom) {
        return;
    }
    if (fill) {
        for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(bottom, ScreenHeight);
             ++y) {
            Span(ink, y, left, right, color);
        }
        return;
    }
    // The ring, every pixel once (a translucent outline must not be blended twice).
    Span(ink, top, left, right, color);
    if (bottom - 1 > top) {
        Span(ink, bottom - 1, left, right, color);
    }
    for (int64_t y = std::max<int64_t>(top + 1, 0); y < std::min<int64_t>(bottom - 1, ScreenHeight);
         ++y) {
        Span(ink, y, left, left + 1, color);
        if (right - 1 > left) {
            Span(ink, y, right - 1, right, color);
        }
    }
}

// floor(sqrt(v)) for v >= 0, exact.
static int64_t IntSqrt(int64_t v)
{
    int64_t s = int64_t(std::sqrt(double(v)));
    while (s > 0 && s * s > v) {
        --s;
    }
    while ((s + 1) * (s + 1) <= v) {
        ++s;
    }
    return s;
}

// Half the width of the disk's row dy (|dx| <= half), or -1 for a row outside it.
static int64_t HalfWidth(int64_t r, int64_t dy)
{
    if (dy < -r || dy > r) {
        return -1;
    }
    return IntSqrt(r * r - dy * dy);
}

void RasterCircle(int x, int y, int r, uint16_t color, bool fill)
{
    Ink ink = CurrentInk();
    if (ink.invisible || r < 0) {
        return;
    }
    const int64_t rr = r;
    // Only the rows of the disk that lie on the screen.
    int64_t firstDy = std::max<int64_t>(-rr, -int64_t(y));
    int64_t lastDy = std::min<int64_t>(rr, ScreenHeight - 1 - int64_t(y));
    for (int64_t dy = firstDy; dy <= lastDy; ++dy) {
        int64_t py = y + dy;
        int64_t half = HalfWidth(rr, dy);
        if (fill) {
            Span(ink, py, x - half, x + half + 1, color);
            continue;
        }
        // A pixel is on the outline when the row above or below is narrower
        // than it reaches, or it ends its own row.
        int64_t inner = std::min(HalfWidth(rr, dy - 1), HalfWidth(rr, dy + 1));
        int64_t from = std::min(inner + 1, half);
        if (from <= 0) {
            Span(ink, py, x - half, x + half + 1, color);
        } else {
            Span(ink, py, x - half, x - from + 1, color);
            Span(ink, py, x + from, x + half + 1, color);
        }
    }
}

// Pictures onto the back buffer: as they are, mirrored, stretched, turned.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_ink.h"

#include <algorithm>
#include <cmath>
#include <utility>

void BuildPicture(Picture& picture, int width, int height, const uint16_t* pixels)
{
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    picture.runs.clear();
    picture.rowRuns.assign(size_t(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        picture.rowRuns[y] = int32_t(picture.runs.size());
        const uint16_t* row = pixels + size_t(y) * size_t(width);
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == 0) {
                ++x;
            }
            int start = x;
            while (x < width && row[x] != 0) {
                ++x;
            }
            if (x > start) {
                picture.runs.push_back({start, x - start});
            }
        }
    }
    picture.rowRuns[height] = int32_t(picture.runs.size());
}

// n source pixels onto dst in reverse order (the last one first).
static void CopyMirrored(const Ink& ink, uint16_t* dst, const uint16_t* src, int n)
{
    for (int i = 0; i < n; ++i) {
        Put(ink, dst + i, src[n - 1 - i]);
    }
}

void BlitPicture(const Picture& picture, int x, int y, bool transparent, bool mirror)
{
    Ink ink = CurrentInk();
    if (ink.invisible) {
        return;
    }
    const int w = picture.width;
    // Visible destination columns [left, right) and rows [top, bottom).
    int64_t left = std::max<int64_t>(x, 0);
    int64_t right = std::min<int64_t>(int64_t(x) + w, ScreenWidth);
    int64_t top = std::max<int64_t>(y, 0);
    int64_t bottom = std::min<int64_t>(int64_t(y) + picture.height, ScreenHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    for (int64_t py = top; py < bottom; ++py) {
        int sy = int(py - y);
        const uint16_t* row = picture.pixels.data() + size_t(sy) * size_t(w);
        uint16_t* line = backBuffer + py * ScreenWidth;
        if (!transparent) {
            // Source columns of the visible part; mirrored they come from the other side.
            int a = int(left - x);
            int b = int(right - x);
            if (mirror) {
                CopyMirrored(ink, line + left, row + (w - b), b - a);
            } else {
                CopySpan(ink, line + left, row + a, b - a);
            }
            continue;
        }
        for (int32_t k = picture.rowRuns[sy]; k < picture.rowRuns[sy + 1]; ++k) {
            PixelRun run = picture.runs[k];
            // Destination of this run.
            int64_t d0 = mirror ? int64_t(x) + w - run.start - run.length : int64_t(x) + run.start;
            int64_t d1 = d0 + run.length;
            int64_t c0 = std::max(d0, left);
            int64_t c1 = std::min(d1, right);
            if (c0 >= c1) {
                continue;
            }
            int n = int(c1 - c0);
            if (mirror) {
                // Destination c0 shows source column x + w - 1 - c0.
                int s1 = int(int64_t(x) + w - c0); // one past the source of c0
                CopyMirrored(ink, line + c0, row + (s1 - n), n);
            } else {
                const uint16_t* src = row + run.start + (c0 - d0);
                if (n == 1 && ink.plain) {
                    line[c0] = *src; // star fields are mostly single pixels
                } else {
                    CopySpan(ink, line + c0, src, n);
                }
            }
        }
    }
}

void BlitExtended(const Picture& picture, int x1, int y1, int x2, int y2, bool transparent)
{
    Ink ink = CurrentInk();
    if (ink.invisible || x2 <= x1 || y2 <= y1 || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const int64_t w = picture.width;
    const int64_t h = picture.height;
    const int64_t dw = int64_t(x2) - x1;
    const int64_t dh = int64_t(y2) - y1;
    int64_t left = std::max<int64_t>(x1, 0);
    int64_t right = std::min<int64_t>(x2, ScreenWidth);
    int64_t top = std::max<int64_t>(y1, 0);
    int64_t bottom = std::min<int64_t>(y2, ScreenHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    // Source column of every visible destination column: the pixel under its centre.
    int column[ScreenWidth];
    for (int64_t px = left; px < right; ++px) {
        column[px] = int((2 * (px - x1) + 1) * w / (2 * dw));
    }
    for (int64_t py = top; py < bottom; ++py) {
        int64_t v = (2 * (py - y1) + 1) * h / (2 * dh);
        const uint16_t* row = picture.pixels.data() + v * w;
        uint16_t* line = backBuffer + py * ScreenWidth;
        for (int64_t px = left; px < right; ++px) {
            uint16_t s = row[column[px]];
            if (s != 0 || !transparent) {
                Put(ink, line + px, s);
            }
        }
    }
}

// Quarter turns come in as pi / 2 in floating point, whose cosine is not quite 0.
static double Snap(double v)
{
    if (std::fabs(v) < 1e-12) {
        return 0.0;
    }
    if (std::fabs(v - 1.0) < 1e-12) {
        return 1.0;
    }
    if (std::fabs(v + 1.0) < 1e-12) {
        return -1.0;
    }
    return v;
}

// Narrows the steps [first, last) of a row to those where start + i * step
// may lie in [0, limit); a step wider on each side, as the exact test is made
// per pixel.
static void NarrowRow(double start, double step, double limit, int64_t& first, int64_t& last)
{
    if (step == 0.0) {
        if (start < 0.0 || start >= limit) {
            last = first;
        }
        return;
    }
    double a = std::clamp(-start / step, -1e15, 1e15);
    double b = std::clamp((limit - start) / step, -1e15, 1e15);
    if (a > b) {
        std::swap(a, b);
    }
    first = std::max(first, int64_t(std::floor(a)) - 1);
    last = std::min(last, int64_t(std::ceil(b)) + 1);
}

void BlitTurned(const Picture& picture, int x, int y, double exRate, double angle, bool transparent,
                bool mirror)
{
    const int w = picture.width;
    const int h = picture.height;
    if (!std::isfinite(exRate) || !std::isfinite(angle) || std::fabs(exRate) < 1e-6 || w <= 0 ||
        h <= 0) {
        return;
    }
    if (exRate == 1.0 && angle == 0.0) {
        BlitPicture(picture, x - w / 2, y - h / 2, transparent, mirror);
        return;
    }
    Ink ink = CurrentInk();
    if (ink.invisible) {
        return;
    }
    const double c = Snap(std::cos(angle));
    const double s = Snap(std::sin(angle));
    const int cx = w / 2;
    const int cy = h / 2;

    // Screen rectangle around the turned picture, a pixel wider on every side.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        double a = ((corner & 1) ? w - cx : -cx) * exRate;
        double b = ((corner & 2) ? h - cy : -cy) * exRate;
        double dx = a * c - b * s;
        double dy = a * s + b * c;
        minX = std::min(minX, dx);
        maxX = std::max(maxX, dx);
        minY = std::min(minY, dy);
        maxY = std::max(maxY, dy);
    }
    int64_t left = std::max<int64_t>(int64_t(std::floor(x + minX)) - 1, 0);
    int64_t right = std::min<int64_t>(int64_t(std::ceil(x + maxX)) + 1, ScreenWidth);
    int64_t top = std::max<int64_t>(int64_t(std::floor(y + minY)) - 1, 0);
    int64_t bottom = std::min<int64_t>(int64_t(std::ceil(y + maxY)) + 1, ScreenHeight);
    if (left >= right || top >= bottom) {
        return;
    }

    // The inverse map in fixed point with 32 fraction bits, stepped along each row.
    constexpr double One = 4294967296.0;
    const double inv = 1.0 / exRate;
    const int64_t uStep = std::llround(c * inv * One);
    const int64_t vStep = std::llround(-s * inv * One);
    const uint64_t uLimit = uint64_t(w) << 32;
    const uint64_t vLimit = uint64_t(h) << 32;
    const uint16_t* pixels = picture.pixels.data();
    for (int64_t py = top; py < bottom; ++py) {
        double dx = double(left) + 0.5 - x;
        double dy = double(py) + 0.5 - y;
        double u0 = (dx * c + dy * s) * inv + cx;
        double v0 = (-dx * s + dy * c) * inv + cy;
        int64_t first = 0;
        int64_t last = right - left;
        NarrowRow(u0, c * inv, w, first, last);
        NarrowRow(v0, -s * inv, h, first, last);
        int64_t u = std::llround(u0 * One) + first * uStep;
        int64_t v = std::llround(v0 * One) + first * vStep;
        uint16_t* line = backBuffer + py * ScreenWidth + left;
        for (int64_t i = first; i < last; ++i, u += uStep, v += vStep) {
            if (uint64_t(u) >= uLimit || uint64_t(v) >= vLimit) {
                continue;
            }
            int su = int(u >> 32);
            if (mirror) {
                su = w - 1 - su;
            }
            uint16_t p = pixels[size_t(v >> 32) * size_t(w) + size_t(su)];
            if (p == 0 && transparent) {
                continue;
            }
            if (ink.plain) {
                line[i] = p;
            } else {
                Put(ink, line + i, p);
            }
        }
    }
}

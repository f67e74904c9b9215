// Pictures onto the back buffer: as they are, mirrored and stretched.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_ink.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Copies each row into the bordered store at row y + 1 and column 1, splits it into runs of
// non-zero pixels, and widens the outline over each run. A width or height of 0 leaves no runs and
// an all-zero outline.
void BuildPicture(Picture& picture, int width, int height, const uint16_t* pixels)
{
    picture.width = width;
    picture.height = height;
    const int stride = PictureStride(picture);
    // Zero-filled, so the border and the trailing pixel stay transparent; only the inner rectangle
    // is overwritten below.
    picture.pixels.assign(size_t(stride) * size_t(height + 2) + 1, 0);
    picture.runs.clear();
    picture.rowRuns.assign(size_t(height) + 1, 0);
    // Each bound starts at the far end of its range, so the first run sets it. If no run is found,
    // left stays at or above right.
    Outline o{width, height, 0, 0, width + height, 0, width, -height};
    for (int y = 0; y < height; ++y) {
        picture.rowRuns[y] = int32_t(picture.runs.size());
        const uint16_t* row = pixels + size_t(y) * size_t(width);
        std::copy(row, row + width, picture.pixels.begin() + (y + 1) * stride + 1);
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
                // Pixels (start, y) to (x - 1, y), each a unit square.
                o.left = std::min(o.left, start);
                o.right = std::max(o.right, x);
                o.top = std::min(o.top, y);
                // Rows are visited in increasing y, so the last row with a run sets the bottom
                // without a max.
                o.bottom = y + 1;
                // Each pixel counts as a unit square, so sums run from its top-left corner to its
                // bottom-right one. For a lone pixel at (3, 2), start 3, x 4: u + v lies in [5, 7]
                // and u - v in [0, 2].
                o.sumLow = std::min(o.sumLow, start + y);
                o.sumHigh = std::max(o.sumHigh, x + y + 1);
                o.differenceLow = std::min(o.differenceLow, start - y - 1);
                o.differenceHigh = std::max(o.differenceHigh, x - y);
            }
        }
    }
    // The closing index, so rowRuns[y + 1] exists for the last row too.
    picture.rowRuns[height] = int32_t(picture.runs.size());
    // Without any run the bounds are still inverted and are replaced by all zeros.
    picture.outline = o.left < o.right ? o : Outline{};
}

// n source pixels onto dst in reverse order (the last one first).
static void PutMirrored(const Ink& ink, uint16_t* dst, const uint16_t* src, int n, bool transparent)
{
    // n must be at most ScreenWidth; both callers pass spans clipped to the screen.
    uint16_t reversed[ScreenWidth];
    std::reverse_copy(src, src + n, reversed);
    PutSpan(ink, dst, reversed, n, transparent);
}

void BlitPicture(const Picture& picture, int x, int y, bool transparent, bool mirror)
{
    // The draw state is read once for the whole picture.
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
        const uint16_t* row = PictureRow(picture, sy);
        uint16_t* line = backBuffer + py * ScreenWidth;
        if (!transparent) {
            // Source columns of the visible part; mirrored they come from the other side.
            int a = int(left - x);
            int b = int(right - x);
            if (mirror) {
                // Destination column left shows source column x + w - 1 - left, so the visible
                // sources are [w - b, w - a), reversed. With w 10 and x -3, destination 0 shows
                // source 6.
                PutMirrored(ink, line + left, row + (w - b), b - a, false);
            } else {
                PutSpan(ink, line + left, row + a, b - a, false);
            }
            continue;
        }
        // Only the runs are walked, so zero pixels are never touched; the runs hold no zeros, so
        // each span is put with transparent false.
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
                // The n sources ending at s1 are reversed, so destination c0 gets source s1 - 1.
                PutMirrored(ink, line + c0, row + (s1 - n), n, false);
            } else {
                const uint16_t* src = row + run.start + (c0 - d0);
                if (n == 1 && ink.plain) {
                    line[c0] = *src; // star fields are mostly single pixels
                } else {
                    PutSpan(ink, line + c0, src, n, false);
                }
            }
        }
    }
}

void BlitExtended(const Picture& picture, int x1, int y1, int x2, int y2, bool transparent)
{
    Ink ink = CurrentInk();
    // An empty rectangle or picture draws nothing, and it keeps dw and dh positive for the
    // divisions below.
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
    const int n = int(right - left);
    int column[ScreenWidth];
    for (int i = 0; i < n; ++i) {
        // (left + i - x1 + 0.5) * w / dw is computed doubled, in integers; it is non-negative, so
        // truncation is floor, and it stays within 0..w-1. With w 4 and dw 8, columns 0 to 7
        // sample 0, 0, 1, 1, 2, 2, 3, 3.
        column[i] = int((2 * (left + i - x1) + 1) * w / (2 * dw));
    }
    uint16_t samples[ScreenWidth];
    // -1 matches no row, so the first visible row always samples.
    int64_t lastRow = -1;
    for (int64_t py = top; py < bottom; ++py) {
        // The column rule applied to rows.
        int64_t v = (2 * (py - y1) + 1) * h / (2 * dh);
        if (v != lastRow) {
            // Rows stretched over several screen rows are sampled once.
            const uint16_t* row = PictureRow(picture, int(v));
            for (int i = 0; i < n; ++i) {
                samples[i] = row[column[i]];
            }
            lastRow = v;
        }
        // The samples are put with transparent, so zero samples leave the screen as it was.
        PutSpan(ink, backBuffer + py * ScreenWidth + left, samples, n, transparent);
    }
}

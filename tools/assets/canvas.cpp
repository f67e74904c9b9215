/*
 * Paints 24-bit pictures into a row-major pixel vector in which (0, 0, 0) is transparent, and
 * every shape routine paints through PutPixel, which clips to the canvas and lifts near-black
 * colours. Filled shapes test each pixel's centre (x + 0.5, y + 0.5) against the shape; polygons
 * use a scanline fill that StrokeLine also reuses for thick lines. Xforms are built, chained with
 * Then and mapped onto points with Apply. Blit and BlitScaled copy canvases and skip transparent
 * pixels, and the xorshift Rng gives the same sequence on any host.
 */
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>

Canvas MakeCanvas(int width, int height)
{
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    // Width is widened to size_t before multiplying so that the pixel count is not computed in
    // int; every pixel starts as Rgb{}, which is transparent.
    canvas.pixels.assign(static_cast<size_t>(width) * height, Rgb{});
    return canvas;
}

static uint8_t Clamp255(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

Rgb MakeRgb(int r, int g, int b)
{
    return Rgb{Clamp255(r), Clamp255(g), Clamp255(b)};
}

Rgb Mix(Rgb from, Rgb to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Rounds to the nearest value, so halfway from 0 to 255 at t = 0.5 gives 127.5, which rounds
    // to 128; clamping t first keeps each result between the two endpoints.
    auto lerp = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return MakeRgb(lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b));
}

Rgb Brighten(Rgb c, float k)
{
    // Truncates each product and then clamps, so (200, 100, 10) at k = 1.5 gives (255, 150, 15).
    return MakeRgb(static_cast<int>(c.r * k), static_cast<int>(c.g * k), static_cast<int>(c.b * k));
}

bool IsTransparent(Rgb c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

void PutPixel(Canvas& canvas, int x, int y, Rgb c)
{
    // Coordinates off the canvas are dropped, so every shape routine can draw past the edges
    // without clipping of its own.
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return;
    // RGB565 keeps the top 5, 6 and 5 bits: a colour below (8, 4, 8) on every
    // channel would vanish into the transparent colour.
    if (c.r < 8 && c.g < 4 && c.b < 8)
        c = Rgb{8, 8, 8};
    canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = c;
}

void ErasePixel(Canvas& canvas, int x, int y)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return;
    // Writes transparent black directly and bypasses the near-black lift in PutPixel, which is how
    // a transparent hole is cut.
    canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = Rgb{};
}

Rgb GetPixel(const Canvas& canvas, int x, int y)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return Rgb{};
    return canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
}

void FillRect(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb c)
{
    // Empty or inverted ranges (x1 <= x0 or y1 <= y0) draw nothing.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            PutPixel(canvas, x, y, c);
}

void FillRectShaded(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom)
{
    // Dividing by the row count less one gives the last row exactly `bottom`: rows 10..14 (y1 =
    // 15) use t = 0, 0.25, ..., 1. The max(1, ...) keeps a one-row rectangle from dividing by zero
    // and gives that row `top`.
    int span = std::max(1, y1 - y0 - 1);
    for (int y = y0; y < y1; ++y) {
        Rgb c = Mix(top, bottom, static_cast<float>(y - y0) / span);
        for (int x = x0; x < x1; ++x)
            PutPixel(canvas, x, y, c);
    }
}

void FillEllipse(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb c)
{
    if (rx <= 0 || ry <= 0)
        return;
    // The bounding box is rounded outward, and a pixel is painted when its centre lies inside the
    // normalised ellipse, so a circle of radius 1 centred on a pixel corner covers the four pixels
    // that meet at that corner.
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                PutPixel(canvas, x, y, c);
        }
}

void FillCircle(Canvas& canvas, float cx, float cy, float r, Rgb c)
{
    FillEllipse(canvas, cx, cy, r, r, c);
}

void Ring(Canvas& canvas, float cx, float cy, float inner, float outer, Rgb c)
{
    if (outer <= 0)
        return;
    int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
    int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d2 = dx * dx + dy * dy;
            // Compares squared distances, so no square root is needed; inner = 0 gives a full
            // disc, and inner > outer paints nothing.
            if (d2 <= outer * outer && d2 >= inner * inner)
                PutPixel(canvas, x, y, c);
        }
}

void RadialGlow(Canvas& canvas, float cx, float cy, float r, Rgb centre, Rgb edge)
{
    if (r <= 0)
        return;
    int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The colour follows distance: a pixel at r/2 gets the midpoint mix, and pixels near
            // the rim get close to `edge`.
            float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r)
                PutPixel(canvas, x, y, Mix(centre, edge, d / r));
        }
}

// Scanline fill: for each row, the crossings of the pixel-centre line.
static void ScanPolygon(Canvas& canvas, const std::vector<Pt>& pts, Rgb top, Rgb bottom,
                        bool shaded)
{
    // Fewer than three vertices enclose no area.
    if (pts.size() < 3)
        return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = static_cast<int>(std::floor(minY)), y1 = static_cast<int>(std::ceil(maxY));
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        float sy = y + 0.5f;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test (one end <= sy, the other > sy) counts a vertex that lies exactly
            // on the scanline once rather than twice. It also skips horizontal edges, which keeps
            // the division away from zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Sorted crossings are paired (first with second, third with fourth) to give the even-odd
        // spans.
        std::sort(xs.begin(), xs.end());
        Rgb c = top;
        // Shading follows the polygon's own vertical extent, not the canvas; a flat polygon uses
        // `top`.
        if (shaded && maxY > minY)
            c = Mix(top, bottom, (sy - minY) / (maxY - minY));
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Paints the pixels whose centres lie between the two crossings: crossings at 2.3 and
            // 5.7 give ceil(1.8) = 2 through floor(5.2) = 5, which are pixels 2..5 with centres
            // 2.5..5.5.
            int xa = static_cast<int>(std::ceil(xs[i] - 0.5f));
            int xb = static_cast<int>(std::floor(xs[i + 1] - 0.5f));
            for (int x = xa; x <= xb; ++x)
                PutPixel(canvas, x, y, c);
        }
    }
}

void FillPolygon(Canvas& canvas, const std::vector<Pt>& pts, Rgb c)
{
    ScanPolygon(canvas, pts, c, c, false);
}

void FillPolygonShaded(Canvas& canvas, const std::vector<Pt>& pts, Rgb top, Rgb bottom)
{
    ScanPolygon(canvas, pts, top, bottom, true);
}

void StrokeLine(Canvas& canvas, Pt a, Pt b, float width, Rgb c)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float h = width / 2;
    // A zero-length segment has no direction, so it becomes a dot whose diameter is the stroke
    // width.
    if (len < 0.001f) {
        FillCircle(canvas, a.x, a.y, h, c);
        return;
    }
    // (nx, ny) is the unit normal scaled to half the width. Offsetting both ends by plus and minus
    // this vector gives the rectangle's corners, so a horizontal line from (0, 0) to (10, 0) of
    // width 4 gets corners 2 above and 2 below it.
    float nx = -dy / len * h, ny = dx / len * h;
    FillPolygon(
        canvas,
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        c);
    // Only strokes wider than 2 pixels get round caps; thinner strokes keep square ends.
    if (width > 2) {
        FillCircle(canvas, a.x, a.y, h, c);
        FillCircle(canvas, b.x, b.y, h, c);
    }
}

void StrokePolygon(Canvas& canvas, const std::vector<Pt>& pts, float width, Rgb c)
{
    // The index wraps the last vertex back to the first, so the outline is closed.
    for (size_t i = 0; i < pts.size(); ++i)
        StrokeLine(canvas, pts[i], pts[(i + 1) % pts.size()], width, c);
}

Xform Translate(float x, float y)
{
    Xform m;
    m.tx = x;
    m.ty = y;
    return m;
}

Xform RotateDeg(float degrees)
{
    // With y growing downward, this matrix turns +x toward +y, so 90 degrees maps (1, 0) to about
    // (0, 1).
    float r = degrees * 3.14159265f / 180.0f;
    Xform m;
    m.a = std::cos(r);
    m.b = -std::sin(r);
    m.c = std::sin(r);
    m.d = std::cos(r);
    return m;
}

Xform ScaleXY(float sx, float sy)
{
    Xform m;
    m.a = sx;
    m.d = sy;
    return m;
}

// Applies s after f. The linear part is s times f, and f's offset is pushed through s before s's
// own offset is added, so Then(Translate(5, 0), ScaleXY(2, 2)) maps (1, 0) to (12, 0).
Xform Then(const Xform& f, const Xform& s)
{
    Xform m;
    m.a = s.a * f.a + s.b * f.c;
    m.b = s.a * f.b + s.b * f.d;
    m.c = s.c * f.a + s.d * f.c;
    m.d = s.c * f.b + s.d * f.d;
    m.tx = s.a * f.tx + s.b * f.ty + s.tx;
    m.ty = s.c * f.tx + s.d * f.ty + s.ty;
    return m;
}

Pt Apply(const Xform& m, Pt p)
{
    return Pt{m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty};
}

std::vector<Pt> Apply(const Xform& m, const std::vector<Pt>& pts)
{
    std::vector<Pt> out;
    out.reserve(pts.size());
    for (const Pt& p : pts)
        out.push_back(Apply(m, p));
    return out;
}

void Blit(Canvas& dst, const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            // Source pixels of (0, 0, 0) are skipped so the destination shows through; positions
            // off dst are clipped by PutPixel.
            Rgb c = GetPixel(src, sx, sy);
            if (!IsTransparent(c))
                PutPixel(dst, x + sx, y + sy, c);
        }
}

void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            // Nearest-neighbour sampling by integer division: a source 4 wide drawn 8 wide reads
            // source columns 0, 0, 1, 1, 2, 2, 3, 3.
            Rgb c = GetPixel(src, dx * src.width / w, dy * src.height / h);
            if (!IsTransparent(c))
                PutPixel(dst, x + dx, y + dy, c);
        }
}

Canvas Mirrored(const Canvas& src)
{
    // Pixels are copied directly rather than through PutPixel, so transparent and near-black
    // values stay as they were.
    Canvas out = MakeCanvas(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            out.pixels[static_cast<size_t>(y) * src.width + x] =
                src.pixels[static_cast<size_t>(y) * src.width + (src.width - 1 - x)];
    return out;
}

// A zero state is replaced by a fixed non-zero seed before shifting, because xorshift started at 0
// stays at 0; the new state is also the value returned.
uint32_t NextRandom(Rng& rng)
{
    // xorshift32: fixed, portable, and never 0 from a non-zero state.
    uint32_t x = rng.state ? rng.state : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng.state = x;
    return x;
}

float RandomUnit(Rng& rng)
{
    // Keeps the top 24 bits and divides by 2^24, so results run from 0 up to 1 - 2^-24 and are
    // exact in a float.
    return static_cast<float>(NextRandom(rng) >> 8) / 16777216.0f;
}

int RandomInt(Rng& rng, int lo, int hi)
{
    // Reduces modulo the size of the range: RandomInt(rng, 3, 5) takes the value mod 3 and adds 3,
    // giving 3, 4 or 5. The range hi - lo + 1 must be positive.
    return lo + static_cast<int>(NextRandom(rng) % static_cast<uint32_t>(hi - lo + 1));
}

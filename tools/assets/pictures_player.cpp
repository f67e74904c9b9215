// The player's two ships (form A with its bank, form B with its pitch, and the
// change between them), the options, the barrier and the lock-on pictures.
#include "assets/pictures_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct ShipColours {
    Rgb hullTop, hullBottom, edge, wingNear, wingFar, accent, canopy, metal;
};

// Ship 0 (the homing-laser ship) blue, ship 1 (the beam ship) red.
const ShipColours shipColours[2] = {
    {{175, 215, 255},
     {40, 80, 200},
     {16, 24, 80},
     {100, 160, 255},
     {40, 70, 170},
     {255, 220, 60},
     {200, 255, 255},
     {150, 170, 200}},
    {{255, 205, 175},
     {200, 50, 30},
     {90, 20, 10},
     {255, 130, 70},
     {160, 40, 20},
     {255, 245, 140},
     {180, 255, 200},
     {200, 170, 160}},
};

using Poly = std::vector<Pt>;

Poly Lerp(const Poly& a, const Poly& b, float t)
{
    Poly out(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = Pt{a[i].x + (b[i].x - a[i].x) * t, a[i].y + (b[i].y - a[i].y) * t};
    return out;
}

} // namespace

void DrawPlayerShip(Canvas& canvas, float cx, float cy, float scale, const ShipLook& look)
{
    const ShipColours& c = shipColours[look.type ? 1 : 0];
    const float m = look.morph;
    const float lance = look.type ? 8.0f : 0.0f; // ship 1 has a longer nose

    const Poly hullA{{42 + lance, 1}, {26, -5}, {8, -9},   {-22, -10},
                     {-36, -7},       {-36, 7}, {-22, 10}, {8, 8}};
    const Poly hullB{{34 + lance, 1}, {22, -7}, {6, -12},  {-20, -12},
                     {-32, -9},       {-32, 9}, {-20, 12}, {6, 11}};
    const Poly canopyA{{20, -5}, {10, -9}, {-2, -9}, {4, -4}};
    const Poly canopyB{{16, -7}, {8, -12}, {-4, -12}, {2, -6}};
    const Poly stripeA{{18, -1}, {-30, -1}, {-30, 2}, {18, 2}};
    const Poly stripeB{{14, -1}, {-28, -1}, {-28, 2}, {14, 2}};
    const Poly flameA{{-36, -4}, {-52, 0}, {-36, 4}};
    const Poly flameB{{-32, -6}, {-46, 0}, {-32, 6}};
    // Cannon pods: tucked into the hull in form A, on pylons in form B.
    const Poly podUpA{{10, -7}, {-18, -7}, {-18, -4}, {-6, -4},
                      {-4, -4}, {4, -4},   {6, -4},   {10, -4}};
    const Poly podUpB{{30 + lance, -24}, {-18, -24}, {-18, -16}, {-8, -16},
                      {-4, -8},          {4, -8},    {8, -16},   {30 + lance, -16}};
    Poly podDownA = podUpA, podDownB = podUpB;
    for (Pt& p : podDownA)
        p.y = -p.y;
    for (Pt& p : podDownB)
        p.y = -p.y;
    // Wing planforms (x along the hull, z out to the tip).
    const Poly wingA{{6, 0}, {-14, 30}, {-26, 30}, {-20, 0}};
    const Poly wingB{{2, 0}, {10, 15}, {0, 17}, {-14, 0}};
    const Poly finA{{-20, -9}, {-34, -23}, {-41, -23}, {-36, -7}};
    const Poly finB{{-20, -11}, {-28, -18}, {-34, -18}, {-32, -9}};

    // Bank of form A: the wings show their faces above and below the hull.
    const float bank = std::sin(look.roll * 1.3f);
    const float s = bank * (1 - m) + 0.5f * m;
    const float finLift = std::cos(look.roll * 1.3f) * (1 - m) + m;

    Xform place = Then(Then(ScaleXY(scale, scale), RotateDeg(look.pitch)), Translate(cx, cy));
    auto shape = [&](const Poly& a, const Poly& b) { return Apply(place, Lerp(a, b, m)); };
    auto wing = [&](float side) {
        Poly planform = Lerp(wingA, wingB, m);
        Poly out;
        for (const Pt& p : planform)
            out.push_back(Pt{p.x, 2 + side * p.y * s});
        return Apply(place, out);
    };
    Poly fin = Lerp(finA, finB, m);
    for (Pt& p : fin)
        p.y *= finLift;
    fin = Apply(place, fin);

    FillPolygonShaded(canvas, shape(flameA, flameB), {255, 255, 200}, {255, 120, 20});
    // The far wing lies behind the hull, the near one in front of it.
    Poly farWing = wing(-1), nearWing = wing(1);
    FillPolygon(canvas, farWing, c.wingFar);
    StrokePolygon(canvas, farWing, 1.2f * scale, c.edge);
    StrokeLine(canvas, farWing[0], farWing[1], 2.0f * scale, c.wingFar);
    FillPolygonShaded(canvas, fin, c.hullTop, c.wingFar);
    StrokePolygon(canvas, fin, 1.2f * scale, c.edge);
    const Poly* pods[2][2] = {{&podUpA, &podUpB}, {&podDownA, &podDownB}};
    for (auto& pod : pods) {
        Poly p = shape(*pod[0], *pod[1]);
        FillPolygonShaded(canvas, p, c.metal, Brighten(c.metal, 0.55f));
        StrokePolygon(canvas, p, 1.2f * scale, c.edge);
        // Muzzle in the ship's colour.
        StrokeLine(canvas, p[0], p[7], 3.0f * scale * m, c.accent);
    }
    Poly hull = shape(hullA, hullB);
    FillPolygonShaded(canvas, hull, c.hullTop, c.hullBottom);
    StrokePolygon(canvas, hull, 1.4f * scale, c.edge);
    FillPolygon(canvas, shape(stripeA, stripeB), c.accent);
    // Banked with its top toward us the canopy grows; the other way it sinks
    // into the hull and the wing in front shows its darker underside.
    Poly canopyLocal = Lerp(canopyA, canopyB, m);
    float canopyLift = std::clamp(1 - 0.5f * s * (1 - m), 0.5f, 1.35f);
    for (Pt& p : canopyLocal)
        p.y *= canopyLift;
    FillPolygonShaded(canvas, Apply(place, canopyLocal), {255, 255, 255}, c.canopy);
    Rgb nearColour = s > 0 ? Mix(c.wingNear, c.hullBottom, 0.6f) : c.wingNear;
    FillPolygon(canvas, nearWing, nearColour);
    StrokePolygon(canvas, nearWing, 1.2f * scale, c.edge);
    StrokeLine(canvas, nearWing[0], nearWing[1], 2.0f * scale, nearColour);
    if (s < -0.2f) {
        // The top of the wing carries a stripe across it, near the root.
        Poly across = Lerp({nearWing[0], nearWing[3]}, {nearWing[1], nearWing[2]}, 0.3f);
        StrokeLine(canvas, across[0], across[1], 2.0f * scale, c.accent);
    }
    if (look.type == 1) {
        // The beam ship's lance tip.
        Pt tip = Apply(place, Pt{42 + lance - 8 * m + 6, 1});
        Pt root = Apply(place, Pt{30 - 6 * m, 1});
        StrokeLine(canvas, root, tip, 2.0f * scale, {255, 255, 255});
    }
    // Sparks circle the ship while it changes form, brightest half way.
    if (m > 0 && m < 1) {
        float glow = std::sin(m * 3.14159265f);
        for (int k = 0; k < 10; ++k) {
            float a = (k * 36 + m * 180) * 3.14159265f / 180;
            float r = (30 + 14 * m) * scale;
            FillCircle(canvas, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8f,
                       (1.5f + 2.5f * glow) * scale, Mix({120, 200, 255}, {255, 255, 255}, glow));
        }
    }
}

namespace {

Canvas PaintShip(const PictureEntry& pic)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    int index = pic.number - 1;
    ShipLook look;
    look.type = index >= 44 ? 1 : 0;
    int step = index % 44;
    if (step < 12) {
        // Form A, frames 0..11: banked one way at 0, level at 6, the other way at 11.
        look.roll = step <= 6 ? (step - 6) / 6.0f : (step - 6) / 5.0f;
    } else if (step < 24) {
        // Form B, frames 0..11: nose up while climbing (low frames), level at 6.
        look.morph = 1;
        look.pitch = (step - 12 - 6) * 3.0f;
    } else {
        // The change, frame 0 at the form-A end to 19 at the form-B end.
        look.morph = (step - 24) / 19.0f;
    }
    DrawPlayerShip(canvas, 50, 50, 1.0f, look);
    return canvas;
}

Canvas PaintOption(const PictureEntry& pic)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    int index = pic.number - 1;
    bool second = index >= 19;
    int step = index % 19;
    Rgb core = second ? Rgb{255, 250, 220} : Rgb{230, 250, 255};
    Rgb body = second ? Rgb{255, 100, 20} : Rgb{40, 110, 255};
    Rgb ring = second ? Rgb{255, 180, 90} : Rgb{130, 190, 255};
    float cx = 22, cy = 22;
    float turn = step * 360.0f / 19;
    // A ring with three gaps that turns, two satellites, and a glowing core.
    for (int k = 0; k < 3; ++k) {
        for (int a = 0; a < 80; a += 4) {
            float rad = (turn + k * 120 + a) * 3.14159265f / 180;
            FillCircle(canvas, cx + std::cos(rad) * 15, cy + std::sin(rad) * 15, 1.6f, ring);
        }
    }
    for (int k = 0; k < 2; ++k) {
        float rad = (-2 * turn + k * 180) * 3.14159265f / 180;
        FillCircle(canvas, cx + std::cos(rad) * 19, cy + std::sin(rad) * 19, 2.5f, core);
    }
    RadialGlow(canvas, cx, cy, 10 + (step % 6 < 3 ? 1 : 0), core, body);
    return canvas;
}

Canvas PaintBarrier(const PictureEntry& pic)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    Ring(canvas, 50, 50, 44, 48, {150, 255, 255});
    Ring(canvas, 50, 50, 40, 41.5f, {60, 160, 255});
    for (int k = 0; k < 8; ++k) {
        float rad = k * 45 * 3.14159265f / 180;
        FillCircle(canvas, 50 + std::cos(rad) * 46, 50 + std::sin(rad) * 46, 3, {255, 255, 255});
    }
    return canvas;
}

Canvas PaintLockPicture(const PictureEntry& pic)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    const float c = 25;
    if (pic.number == 1) {
        // The sight ahead of the ship: green corner brackets and a cross.
        Rgb g{120, 255, 140};
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                Pt corner{c + sx * 20, c + sy * 20};
                StrokeLine(canvas, corner, {corner.x - sx * 10, corner.y}, 3, g);
                StrokeLine(canvas, corner, {corner.x, corner.y - sy * 10}, 3, g);
            }
        StrokeLine(canvas, {c - 8, c}, {c + 8, c}, 2, g);
        StrokeLine(canvas, {c, c - 8}, {c, c + 8}, 2, g);
        return canvas;
    }
    // Lock symbols, two pictures that alternate: a red and a yellow diamond.
    bool red = pic.number == 3;
    Rgb col = red ? Rgb{255, 50, 40} : Rgb{255, 240, 60};
    float r = red ? 20 : 15;
    std::vector<Pt> diamond{{c, c - r}, {c + r, c}, {c, c + r}, {c - r, c}};
    StrokePolygon(canvas, diamond, 3, col);
    FillCircle(canvas, c, c, 4, {255, 255, 255});
    for (int k = 0; k < 4; ++k) {
        Pt p = diamond[k];
        Pt in{c + (p.x - c) * 0.6f, c + (p.y - c) * 0.6f};
        StrokeLine(canvas, p, in, 2, col);
    }
    return canvas;
}

} // namespace

Canvas PaintPlayerPicture(const PictureEntry& pic)
{
    if (pic.set == "100" && pic.number <= 88)
        return PaintShip(pic);
    if (pic.set == "45")
        return PaintOption(pic);
    if (pic.set == "50")
        return PaintLockPicture(pic);
    if (pic.name == "shi001")
        return PaintBarrier(pic);
    return Canvas{};
}

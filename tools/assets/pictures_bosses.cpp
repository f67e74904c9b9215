// Bosses, their parts and the big pictures: the stage-1 boss core and the ring
// gunner (set 130), rocks, spin turrets and the stage-2 boss (set 150), the
// carrier and the big ship (set 180), the stage-1 boss pods (set 55).
#include "assets/pictures_paint.h"
#include "assets/shapes.h"

#include <cmath>
#include <string>

namespace {

using Poly = std::vector<Pt>;

// Facing left; frames 10..19 turn it (squeezed across) toward the viewer.
void Stage1Core(Canvas& c, int k)
{
    float squeeze = 1;
    if (k >= 10)
        squeeze = std::cos((k - 9) * 8.0f * Pi / 180);
    const Poly hull{{-60, 0}, {-40, -26}, {-6, -40}, {44, -44}, {60, -20},
                    {60, 20}, {44, 44},   {-6, 40},  {-40, 26}};
    const Poly plate{{-30, -8}, {-14, -30}, {30, -32}, {30, -14}};
    // The lower plate is the upper one mirrored across the centre line.
    Poly lower = plate;
    for (Pt& p : lower)
        p.y = -p.y;
    // The glow runs through one sine cycle every 10 frames and tints the eye from dark red toward
    // orange.
    float glow = 0.5f + 0.5f * std::sin(k * 2 * Pi / 10);
    for (int i = -1; i <= 1; ++i)
        RadialGlow(c, 65 + 62 * squeeze, 65 + i * 22.0f, 9, {255, 255, 220}, {80, 200, 255});
    Solid(c, Placed(hull, 65, 65, squeeze, 1), {190, 220, 205}, {60, 95, 95}, {20, 36, 36});
    Solid(c, Placed(plate, 65, 65, squeeze, 1), {150, 170, 185}, {90, 105, 120}, {30, 36, 50});
    Solid(c, Placed(lower, 65, 65, squeeze, 1), {150, 170, 185}, {90, 105, 120}, {30, 36, 50});
    RadialGlow(c, 65 - 28 * squeeze, 65, 14, {255, 255, 200},
               Mix({200, 20, 20}, {255, 90, 40}, glow));
    // Five lamps run along the spine; the lit one is k mod 5, so the light steps one lamp per
    // frame.
    for (int i = 0; i < 5; ++i)
        FillCircle(c, 65 + (10 + i * 9) * squeeze, 65, 2.5f,
                   i == k % 5 ? Rgb{255, 255, 120} : Rgb{80, 130, 120});
}

void RingGunner(Canvas& c, int k)
{
    Ring(c, 65, 65, 30, 48, {150, 110, 30});
    Ring(c, 65, 65, 32, 46, {255, 210, 80});
    // Frames 0 to 9 grow the muzzle glow from nothing to radius 6; at frame 0 the guns show
    // closed.
    float open = k / 9.0f;
    for (int i = 0; i < 7; ++i) {
        // Seven guns sit at radius 39, the middle of the ring, with the first at the top (-90°).
        float a = (i * 360.0f / 7 - 90) * Pi / 180;
        float x = 65 + std::cos(a) * 39, y = 65 + std::sin(a) * 39;
        FillCircle(c, x, y, 7, {120, 80, 20});
        if (open > 0)
            RadialGlow(c, x, y, 1 + 5 * open, {255, 255, 255}, {255, 80, 30});
    }
    RadialGlow(c, 65, 65, 20, {255, 240, 200}, {230, 120, 20});
}

void Rock(Canvas& c, int k)
{
    // A fixed seed gives every frame the same outline, and each frame only turns it by 20°, so
    // frames 0 to 18 cover a full turn.
    Rng rng{77};
    Poly shape;
    for (int i = 0; i < 14; ++i) {
        // The radius runs from 54 to 70 around the centre of the 150 px canvas.
        float r = 54 + RandomUnit(rng) * 16;
        float a = (i * 360.0f / 14 + k * 20) * Pi / 180;
        shape.push_back({75 + std::cos(a) * r, 75 + std::sin(a) * r});
    }
    Solid(c, shape, {190, 160, 125}, {85, 65, 48}, {45, 32, 24});
    for (int i = 0; i < 6; ++i) {
        float a = (i * 67 + k * 20) * Pi / 180;
        float d = 12 + (i * 13) % 35;
        float r = 5 + (i * 7) % 9;
        float x = 75 + std::cos(a) * d, y = 75 + std::sin(a) * d;
        FillEllipse(c, x, y, r, r * 0.8f, {95, 75, 58});
        FillEllipse(c, x - 1, y - 1, r * 0.6f, r * 0.5f, {70, 55, 42});
    }
}

// Frames 0..8 closed, 9..18 opening, 19..23 spinning up.
void SpinTurret(Canvas& c, int k)
{
    // For example, frame 13 gives open = 4/9 ≈ 0.44. The arms then reach 51 px and the petals sit
    // 24 px from the centre.
    float open = k < 9 ? 0 : k > 18 ? 1 : (k - 9) / 9.0f;
    // Arms, body and petals all turn 15° per frame.
    float spin = k * 15.0f;
    for (int i = 0; i < 4; ++i) {
        float a = (spin + i * 90) * Pi / 180;
        Pt from{75 + std::cos(a) * 20, 75 + std::sin(a) * 20};
        Pt to{75 + std::cos(a) * (44 + 16 * open), 75 + std::sin(a) * (44 + 16 * open)};
        StrokeLine(c, from, to, 9, {110, 110, 125});
        StrokeLine(c, from, to, 5, {210, 210, 225});
    }
    Poly body = RegularPolygon(75, 75, 40, 8, 22.5f + spin);
    Solid(c, body, {250, 170, 80}, {140, 70, 20}, {60, 30, 8});
    for (int i = 0; i < 4; ++i) {
        float a = (45 + spin + i * 90) * Pi / 180;
        float d = 18 + 14 * open;
        Poly petal = RegularPolygon(75 + std::cos(a) * d, 75 + std::sin(a) * d, 14, 4, spin);
        Solid(c, petal, {255, 210, 140}, {180, 100, 30}, {70, 35, 8});
    }
    // The core glow grows with open and turns red from frame 19, while spinning up.
    RadialGlow(c, 75, 75, 8 + 10 * open, {255, 255, 230},
               k >= 19 ? Rgb{255, 60, 30} : Rgb{255, 150, 40});
}

void Stage2Boss(Canvas& c, int k)
{
    // The inner hexagon widens from radius 30 to 40 over frames 0 to 9; the pulse starts only
    // after frame 9.
    float open = k >= 9 ? 1 : k / 9.0f;
    float pulse = k > 9 ? 0.5f + 0.5f * std::sin(k * 1.3f) : 0;
    // The glow is drawn first so the plates cover everything outside the inner hexagon. While the
    // boss is not fully open, the inner fill covers the glow as well.
    RadialGlow(c, 75, 75, 22 + 6 * open, {255, 255, 255},
               Mix({60, 200, 120}, {160, 255, 190}, pulse));
    Poly body = RegularPolygon(75, 75, 70, 6, 0);
    Poly inner = RegularPolygon(75, 75, 30 + 10 * open, 6, 0);
    // The armour: six plates between the outer and the opening inner edge.
    for (int i = 0; i < 6; ++i) {
        Poly plate{body[i], body[(i + 1) % 6], inner[(i + 1) % 6], inner[i]};
        Solid(c, plate, {220, 120, 250}, {90, 25, 130}, {40, 8, 60});
    }
    for (int i = 0; i < 6; ++i)
        FillCircle(c, body[i].x * 0.85f + 75 * 0.15f, body[i].y * 0.85f + 75 * 0.15f, 5,
                   {255, 230, 120});
    if (open < 1)
        FillPolygon(c, inner, {110, 40, 140});
}

void Carrier(Canvas& c, int k)
{
    // Over frames 0 to 9 each door slides 14 px off the bay, the upper one up and the lower one
    // down, uncovering the orange bay. At frame 0 the bay stays dark.
    float open = k / 9.0f;
    const Poly hull{{-84, -8}, {-60, -40}, {40, -48}, {84, -30},
                    {84, 30},  {40, 48},   {-60, 40}, {-84, 8}};
    // The engine glows are at x 172, near the tail at x 174; the nose is at the left, near x 6.
    for (int i = -1; i <= 1; ++i)
        RadialGlow(c, 172, 90 + i * 26.0f, 10, {255, 255, 230}, {100, 160, 255});
    Solid(c, Placed(hull, 90, 90, 1, 1), {175, 200, 235}, {50, 70, 120}, {16, 24, 50});
    // The bay in the nose, its doors sliding apart.
    FillRect(c, 8, 76, 50, 104, open > 0 ? Rgb{255, 150, 50} : Rgb{60, 80, 120});
    FillRect(c, 8, static_cast<int>(76 - 14 * open), 50, static_cast<int>(90 - 14 * open),
             {120, 145, 185});
    FillRect(c, 8, static_cast<int>(90 + 14 * open), 50, static_cast<int>(104 + 14 * open),
             {120, 145, 185});
    FillRect(c, 70, 56, 140, 62, {230, 240, 255});
    FillRect(c, 70, 118, 140, 124, {230, 240, 255});
}

// The big ship (stage-3 boss, escape ship, flyby ship): frames 0..19 turn its
// radar, 20..27 open the hatch, 28..43 charge the nose gun.
void BigShip(Canvas& c, int k)
{
    const Poly hull{{-86, 6}, {-64, -22}, {-10, -34}, {50, -36}, {86, -16},
                    {86, 24}, {50, 40},   {-10, 38},  {-64, 28}};
    const Poly bridge{{-10, -34}, {6, -56}, {40, -58}, {50, -36}};
    for (int i = -1; i <= 1; ++i)
        RadialGlow(c, 174, 92 + i * 18.0f, 9, {255, 255, 220}, {255, 120, 40});
    Solid(c, Placed(hull, 90, 90, 1, 1), {240, 120, 105}, {110, 20, 30}, {50, 8, 12});
    Solid(c, Placed(bridge, 90, 90, 1, 1), {250, 170, 150}, {150, 50, 50}, {50, 8, 12});
    FillRect(c, 30, 84, 150, 88, {255, 210, 130});
    // The radar bar's half-length is 14 × cos(k × 18°). Over frames 0 to 19 it narrows, flips and
    // widens again like a turning dish, and from frame 20 it stays at full length.
    float radar = k < 20 ? std::cos(k * 18 * Pi / 180) : 1;
    StrokeLine(c, {115 - 14 * radar, 30}, {115 + 14 * radar, 30}, 4, {255, 230, 180});
    StrokeLine(c, {115, 30}, {115, 38}, 3, {200, 160, 120});
    // The hatch opens in eighths over frames 20 to 27 and stays fully open after that.
    float hatch = k >= 20 && k <= 27 ? (k - 19) / 8.0f : (k > 27 ? 1 : 0);
    FillRect(c, 60, 108, 110, 120, {70, 10, 20});
    if (hatch > 0)
        FillRect(c, 62, 110, static_cast<int>(62 + 46 * hatch), 118, {255, 180, 60});
    // The charge rises by 1/16 per frame from frame 28 and reaches 1 at frame 43, growing the nose
    // glow from radius 5 to 15.
    float charge = k >= 28 ? (k - 27) / 16.0f : 0;
    RadialGlow(c, 8, 96, 5 + 10 * charge, {255, 255, 255},
               Mix({255, 120, 60}, {255, 40, 200}, charge));
}

void Stage1Pod(Canvas& c, int k)
{
    // The star spins 9° per frame while its core glow grows 1 px per frame.
    Poly star = StarPolygon(27, 27, 25, 14, 8, k * 9.0f);
    Solid(c, star, {255, 150, 110}, {160, 20, 20}, {70, 8, 8});
    RadialGlow(c, 27, 27, 8 + k, {255, 255, 200}, {255, 180, 40});
}

} // namespace

Canvas PaintBossPicture(const PictureEntry& pic)
{
    // Frame indexes restart at 0 within each run of a set. In set 130, numbers 1 to 20 are the
    // core and later ones the ring gunner. In set 150, 1 to 19 are the rock, 20 to 43 the turret
    // and 44 on the boss. In set 180, 1 to 10 are the carrier and later ones the big ship.
    const std::string& set = pic.set;
    const int n = pic.number;
    Canvas c = MakeCanvas(pic.width, pic.height);
    if (set == "130") {
        if (n <= 20)
            Stage1Core(c, n - 1);
        else
            RingGunner(c, n - 21);
    } else if (set == "150") {
        if (n <= 19)
            Rock(c, n - 1);
        else if (n <= 43)
            SpinTurret(c, n - 20);
        else
            Stage2Boss(c, n - 44);
    } else if (set == "180") {
        if (n <= 10)
            Carrier(c, n - 1);
        else
            BigShip(c, n - 11);
    } else if (set == "55") {
        Stage1Pod(c, n - 1);
    } else {
        // Sets not handled here give an empty Canvas, so PaintPicture tries the next painter.
        return Canvas{};
    }
    return c;
}

// Shots, enemy bullets, puffs, the laser trail point and the explosions
// (sets 24, 32, BOM, B30 and the picture Laser). Bullets are small and bright.
#include "assets/pictures_paint.h"
#include "assets/shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// An elongated bolt along x with a white core.
void Bolt(Canvas& c, float rx, float ry, Rgb outer, Rgb inner)
{
    float cx = c.width / 2.0f, cy = c.height / 2.0f;
    FillEllipse(c, cx, cy, rx, ry, outer);
    FillEllipse(c, cx + rx * 0.15f, cy, rx * 0.7f, ry * 0.55f, inner);
    FillEllipse(c, cx + rx * 0.3f, cy, rx * 0.35f, std::max(1.0f, ry * 0.3f), {255, 255, 255});
}

void Orb(Canvas& c, float r, Rgb rim)
{
    float cx = c.width / 2.0f, cy = c.height / 2.0f;
    RadialGlow(c, cx, cy, r, {255, 255, 255}, rim);
}

// A solid puff of smoke or fire, lighter in the middle. Fading pictures use
// darker, smaller and fewer puffs rather than a pixel pattern: the game draws
// them up to seven times their size.
void Puff(Canvas& c, float x, float y, float r, Rgb colour)
{
    RadialGlow(c, x, y, r, Brighten(colour, 1.3f), colour);
}

// Puffs evenly round a circle, the ring of a small blast; `keep` (0..1) of
// them are drawn, the ones left out spread round the ring.
void PuffRing(Canvas& c, float cx, float cy, float radius, float puffRadius, float keep, Rgb colour)
{
    const int count = 12, dropStep = 5; // 5 and 12 share no factor: every puff has its turn
    const int kept = static_cast<int>(std::lround(keep * count));
    for (int i = 0; i < count; ++i) {
        if ((i * dropStep) % count >= kept)
            continue;
        // On pixel centres, so that the small puffs come out round and alike.
        float a = i * 2 * Pi / count;
        float x = std::floor(cx + std::cos(a) * radius) + 0.5f;
        float y = std::floor(cy + std::sin(a) * radius) + 0.5f;
        Puff(c, x, y, puffRadius, colour);
    }
}

void Set32(Canvas& c, int n)
{
    const float cx = 16, cy = 16;
    switch (n) {
    case 1:
        Bolt(c, 13, 4, {255, 190, 30}, {255, 255, 150});
        break; // ship shot
    case 2:
        Bolt(c, 9, 3, {40, 200, 255}, {180, 255, 255});
        break; // option shot
    case 3:
        Bolt(c, 10, 3, {60, 255, 90}, {200, 255, 200});
        break;
    case 4:
        Bolt(c, 11, 4.5f, {255, 60, 220}, {255, 190, 250});
        break; // option, last life
    case 5:
        Bolt(c, 15, 6, {255, 70, 30}, {255, 230, 120});
        break; // ship, last life
    case 6:
        Orb(c, 6, {120, 160, 255});
        break;
    case 7:
        Ring(c, cx, cy, 5, 8, {200, 220, 255});
        break;
    case 8:
        Orb(c, 6, {255, 60, 160});
        break; // zigzag bullet, first puff
    case 9:
    case 10:
    case 11:
    case 12: {
        // The puff grows, darkens and breaks up.
        float t = (n - 8) / 4.0f;
        PuffRing(c, cx, cy, 4.5f + 8.5f * t, 2.3f - 0.7f * t, 1.25f - 0.75f * t,
                 Mix({255, 170, 220}, {110, 80, 130}, t));
        break;
    }
    case 13:
        Bolt(c, 13, 5, {230, 40, 255}, {255, 200, 255});
        break; // darts, lasers
    case 14:
        Bolt(c, 12, 6, {255, 40, 120}, {255, 220, 230});
        break; // volley
    case 15:
        Bolt(c, 14, 2, {200, 255, 40}, {255, 255, 200});
        break; // needle
    case 16:
        FillRect(c, 0, 11, 32, 21, {200, 80, 255});
        FillRect(c, 0, 13, 32, 19, {240, 200, 255});
        FillRect(c, 0, 15, 32, 17, {255, 255, 255});
        break;
    case 17:
        FillRect(c, 0, 13, 32, 19, {170, 60, 230});
        FillRect(c, 0, 15, 32, 17, {250, 220, 255});
        break;
    case 18: // beam preview: a thin dashed warning line
        for (int x = 0; x < 32; x += 8)
            FillRect(c, x, 15, x + 5, 17, {255, 60, 60});
        break;
    case 19:
        FillEllipse(c, 21, 16, 9, 4, {255, 120, 20});
        RadialGlow(c, 14, 16, 7, {255, 255, 255}, {255, 150, 30});
        break;
    }
}

// The explosion runs: the ship's death, boss and medium kills, darts, and
// ordinary kills; each grows and fades over its 16 pictures. A lumpy fireball
// of billows; past its flash the core shrinks away and the billows drift
// apart, darken, shrink and go out one by one.
void Explosion(Canvas& c, int n)
{
    int run = (n - 1) / 16;
    float t = ((n - 1) % 16) / 15.0f;
    const Rgb cores[4] = {{220, 240, 255}, {255, 255, 200}, {220, 255, 255}, {255, 240, 180}};
    const Rgb mids[4] = {{120, 140, 255}, {255, 170, 40}, {60, 210, 255}, {255, 110, 30}};
    const Rgb ends[4] = {{90, 40, 160}, {170, 40, 20}, {30, 70, 140}, {130, 30, 20}};
    float reach = run == 2 ? 20 : 30;
    float r = 7 + (reach - 7) * std::sqrt(t);
    float fade = std::clamp((t - 0.3f) / 0.7f, 0.0f, 1.0f);
    float dim = 1 - 0.45f * fade;
    Rgb edge = Brighten(Mix(mids[run], ends[run], t), dim);
    Rgb centre = Brighten(Mix(cores[run], mids[run], t), dim);
    Rng rng{static_cast<uint32_t>(1000 + run)};
    for (int i = 0; i < 24; ++i) {
        float a = (i + RandomUnit(rng)) / 24 * 2 * Pi; // all round, none bunched
        float out = RandomUnit(rng);                   // 0 at the middle .. 1 at the rim
        float d = r * (0.15f + 0.7f * out) * (1 + 0.15f * fade);
        float size = 0.2f + 0.16f * RandomUnit(rng);
        float goesOut = 0.45f + 0.9f * RandomUnit(rng); // the fade at which it is gone
        if (fade >= goesOut)
            continue;
        float br = r * size * (1 - 0.6f * fade / goesOut);
        d = std::min(d, 31 - br); // whole, inside the picture
        Puff(c, 32 + std::cos(a) * d, 32 + std::sin(a) * d, br,
             Mix(centre, edge, 0.4f + 0.6f * out));
    }
    RadialGlow(c, 32, 32, r * (1 - fade), centre, edge);
    if (t > 0.3f && t < 0.8f)
        Ring(c, 32, 32, r + 1, r + 2.5f, Brighten(Mix(cores[run], ends[run], t), dim));
}

void Burst(Canvas& c, int n)
{
    float t = (n - 1) / 14.0f;
    PuffRing(c, 15, 15, 3.5f + 9 * t, 2.5f - 0.9f * t, 1.25f - 0.75f * t,
             Mix({255, 230, 140}, {140, 90, 70}, t));
    if (t < 0.4f)
        Orb(c, 5 * (1 - t), {255, 160, 40});
}

} // namespace

Canvas PaintEffectPicture(const PictureEntry& pic)
{
    Canvas c = MakeCanvas(pic.width, pic.height);
    const int n = pic.number;
    if (pic.set == "24") {
        // Slow round bullets, pulsing.
        RadialGlow(c, 12, 12, 6 + (n % 2), {255, 255, 255}, {255, 70, 40});
        Ring(c, 12, 12, 8 + (n - 1) * 0.5f, 9.5f + (n - 1) * 0.5f, {255, 200, 80});
    } else if (pic.set == "32") {
        Set32(c, n);
    } else if (pic.set == "BOM") {
        Explosion(c, n);
    } else if (pic.set == "B30") {
        Burst(c, n);
    } else if (pic.name == "Laser") {
        FillEllipse(c, 12, 6, 12, 5, {60, 140, 255});
        FillEllipse(c, 13, 6, 8, 3, {170, 230, 255});
        FillEllipse(c, 14, 6, 4, 1.5f, {255, 255, 255});
    } else {
        return Canvas{};
    }
    return c;
}

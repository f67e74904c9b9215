// The background layers: far star fields and near scenery that tiles every
// 640 pixels, with black sky between so the far layer shows through.
#include "assets/pictures_paint.h"
#include "assets/shapes.h"

#include <cmath>
#include <string>

namespace {

// Draws 260 stars from a seed fixed per stage, so every run paints the same field; stage picks a
// row 0 to 2 of the tints. Brightness ranges from 0.25 to 1, and stars above 0.9 get four
// half-bright neighbours as a small cross.
void StarField(Canvas& c, int stage)
{
    const Rgb tints[3][3] = {{{200, 220, 255}, {120, 160, 255}, {255, 255, 255}},
                             {{255, 230, 190}, {255, 170, 120}, {255, 255, 255}},
                             {{220, 190, 255}, {150, 255, 200}, {255, 255, 255}}};
    Rng rng{static_cast<uint32_t>(4242 + stage)};
    for (int i = 0; i < 260; ++i) {
        int x = RandomInt(rng, 0, 639), y = RandomInt(rng, 0, 479);
        Rgb col = tints[stage][RandomInt(rng, 0, 2)];
        float dim = 0.25f + 0.75f * RandomUnit(rng);
        col = Brighten(col, dim);
        PutPixel(c, x, y, col);
        if (dim > 0.9f) {
            PutPixel(c, x + 1, y, Brighten(col, 0.5f));
            PutPixel(c, x - 1, y, Brighten(col, 0.5f));
            PutPixel(c, x, y + 1, Brighten(col, 0.5f));
            PutPixel(c, x, y - 1, Brighten(col, 0.5f));
        }
    }
}

// A height that repeats every 640 pixels.
float Wave(int stage, int band, int x)
{
    float h = 0;
    for (int f = 1; f <= 3; ++f) {
        float phase = (stage * 1.7f + band * 2.3f + f * 0.9f);
        float amp = 1.0f / f;
        // Harmonic f makes f × (stage + 2) whole cycles over 640 px, so the sum matches at x 0 and
        // 640 and the scenery tiles. The sum stays within ±(1 + 1/2 + 1/3), about ±1.83.
        h += amp * std::sin(2 * Pi * (f * (stage + 2)) * x / 640.0f + phase);
    }
    return h;
}

void Scenery(Canvas& c, int stage)
{
    struct Look {
        Rgb top, bottom, line, detail;
    };
    const Look looks[3] = {
        {{150, 110, 70}, {60, 40, 24}, {230, 190, 120}, {100, 75, 50}},   // rocky ground
        {{120, 130, 150}, {40, 46, 60}, {150, 230, 255}, {80, 90, 110}},  // metal base
        {{120, 60, 150}, {40, 20, 60}, {130, 255, 200}, {170, 100, 210}}, // crystals
    };
    const Look& look = looks[stage];
    for (int x = 0; x < 640; ++x) {
        // With the wave in ±1.83, the ground line lies between about y 388 and y 468.
        int ground = 428 - static_cast<int>(22 * Wave(stage, 0, x));
        int ceiling = 16 + static_cast<int>(10 * Wave(stage, 1, x));
        if (stage == 1) {
            // Blocky plates in the metal stage.
            ground = 430 - 16 * ((x / 64 + 1) % 3);
            ceiling = 10 + 8 * ((x / 80) % 2);
        }
        // The ground shades from the top colour at its line toward the bottom colour over 60 rows;
        // the ceiling shades the other way over 30 rows.
        for (int y = ground; y < 480; ++y)
            PutPixel(c, x, y, Mix(look.top, look.bottom, (y - ground) / 60.0f));
        for (int y = 0; y < ceiling; ++y)
            PutPixel(c, x, y, Mix(look.bottom, look.top, y / 30.0f));
        PutPixel(c, x, ground, look.line);
        PutPixel(c, x, ground + 1, look.line);
        PutPixel(c, x, ceiling, look.line);
    }
    Rng rng{static_cast<uint32_t>(99 + stage)};
    if (stage == 0) {
        for (int i = 0; i < 70; ++i) {
            int x = RandomInt(rng, 0, 639), y = RandomInt(rng, 440, 478);
            // Rocks are placed only where ground was painted three rows above, so none float in
            // the transparent sky.
            if (!IsTransparent(GetPixel(c, x, y - 3)))
                FillEllipse(c, x, y, 3 + RandomInt(rng, 0, 4), 2, look.detail);
        }
    } else if (stage == 1) {
        for (int x = 0; x < 640; x += 32)
            for (int y = 440; y < 480; y += 12)
                if (!IsTransparent(GetPixel(c, x + 4, y - 4))) {
                    FillRect(c, x, y, x + 1, y + 12, look.detail);
                    FillRect(c, x + 4, y + 4, x + 6, y + 6, {200, 220, 255});
                }
        // A red light every 160 px, four in all, at x 40, 200, 360 and 520.
        for (int x = 40; x < 640; x += 160)
            FillRect(c, x, 436, x + 6, 442, {255, 80, 60});
    } else {
        // Crystal spires standing on the ground and hanging from the ceiling.
        for (int i = 0; i < 10; ++i) {
            // There are ten spires about 64 px apart, each shifted by up to 12 px. The standing
            // spire is 50 to 90 px tall from y 470, and the hanging one reaches 14 to 34 px down
            // from y 8.
            float x = 32 + i * 64 + RandomInt(rng, -12, 12);
            float h = 30 + RandomInt(rng, 0, 40);
            FillPolygonShaded(c, {{x - 10, 470}, {x, 470 - h - 20}, {x + 10, 470}}, {200, 255, 230},
                              look.top);
            float hh = 14 + RandomInt(rng, 0, 20);
            FillPolygonShaded(c, {{x + 20, 8}, {x + 28, 8 + hh}, {x + 36, 8}}, look.top,
                              {200, 255, 230});
        }
    }
}

} // namespace

Canvas PaintBackgroundPicture(const PictureEntry& pic)
{
    // Only names shaped like stage1_0 are claimed: eight characters starting with stage. Every
    // other entry gets an empty Canvas, which PaintPicture skips.
    if (pic.name.size() != 8 || pic.name.rfind("stage", 0) != 0)
        return Canvas{};
    // The digit after stage picks the row of each three-entry table; the listed names use 1 to 3,
    // giving rows 0 to 2. A final 0 picks the star field, anything else the scenery.
    int stage = pic.name[5] - '1';
    Canvas c = MakeCanvas(pic.width, pic.height);
    if (pic.name[7] == '0')
        StarField(c, stage);
    else
        Scenery(c, stage);
    return c;
}

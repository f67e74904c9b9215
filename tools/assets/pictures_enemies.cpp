// Small and medium enemies (sets 70, 80, 60, the enemy part of 100) and the
// item capsules (set 65). Enemies face left, the way they fly in; each draw
// class has its own shape and colour.
#include "assets/font.h"
#include "assets/pictures_paint.h"
#include "assets/shapes.h"

#include <cmath>
#include <string>

namespace {

using Poly = std::vector<Pt>;

// Engine glow behind a craft, pulsing with the frame.
void Engine(Canvas& canvas, float x, float y, float r, int step, Rgb hot)
{
    // The pulse cycles over three frames: step % 3 of 0, 1, 2 gives 0.7, 0.85 and 1.0 of r, so
    // with r = 7 and step 4 the glow is 5.95 wide.
    float pulse = r * (0.7f + 0.3f * ((step % 3) / 2.0f));
    RadialGlow(canvas, x, y, pulse, {255, 255, 230}, hot);
}

// The hull is placed unscaled at (35, 35) with its nose at x -28, so it points left; the engine
// sits at the tail and is the only part that changes with k.
void Flyer(Canvas& c, int k)
{
    const Poly hull{{-28, 0}, {4, -9}, {22, -24}, {18, -5}, {28, 0}, {18, 5}, {22, 24}, {4, 9}};
    Engine(c, 58, 35, 7, k, {80, 255, 80});
    Solid(c, Placed(hull, 35, 35, 1, 1), {150, 255, 140}, {20, 120, 40}, {10, 50, 16});
    FillCircle(c, 27, 35, 4, {255, 70, 60});
}

void ItemCarrier(Canvas& c, int k)
{
    FillEllipse(c, 35, 35, 28, 17, {120, 70, 20});
    FillEllipse(c, 35, 33, 26, 15, {255, 200, 70});
    FillRect(c, 9, 33, 62, 37, {200, 110, 20});
    // A capsule window that blinks while it carries its item.
    RadialGlow(c, 35, 35, 9, k % 2 ? Rgb{255, 255, 255} : Rgb{255, 255, 160}, {255, 120, 40});
    // Four lights circle a flattened 22 by 11 path, each frame moving them 15 degrees; at k = 2
    // the first light is at 30 degrees.
    for (int i = 0; i < 4; ++i) {
        float a = (k * 15 + i * 90) * Pi / 180;
        FillCircle(c, 35 + std::cos(a) * 22, 35 + std::sin(a) * 11, 2.5f, {255, 255, 200});
    }
}

void PassShooter(Canvas& c, int k)
{
    FillEllipse(c, 40, 44, 34, 13, {70, 20, 120});
    FillEllipse(c, 40, 42, 32, 11, {200, 120, 255});
    FillEllipse(c, 40, 34, 14, 11, {255, 210, 255});
    // Seven lights from x 14 to about 66; only the one whose index equals k is lit, so frames 0..6
    // run the light along the row.
    for (int i = 0; i < 7; ++i) {
        float x = 14 + i * 8.7f;
        bool lit = i == k;
        FillCircle(c, x, 45, lit ? 3.5f : 2, lit ? Rgb{255, 255, 120} : Rgb{120, 60, 170});
    }
}

void Gunship(Canvas& c, int k)
{
    const Poly hull{{-30, -6}, {-18, -16}, {24, -16}, {32, -4}, {32, 12}, {-24, 14}};
    // Frames 0..9 keep the hatch shut; from 10 it opens in fifths, k = 10 giving 0.2 and k = 14
    // giving 1.
    float open = k >= 10 ? (k - 9) / 5.0f : 0;
    if (open > 0) {
        // The gun shows as the front hatch opens.
        FillRect(c, 6, 41, 14 + static_cast<int>(4 * open), 47, {120, 120, 130});
        // Drawn before the hull, so the hull covers the gun's inner end and only what sticks out
        // in front shows.
        RadialGlow(c, 12 - 6 * open, 44, 4 + 3 * open, {255, 255, 200}, {255, 50, 30});
    }
    Solid(c, Placed(hull, 42, 42, 1, 1), {210, 210, 110}, {90, 100, 40}, {40, 40, 10});
    // The cabin slides forward with the hatch: at open = 1 it spans x 2..20 instead of 12..30.
    FillRect(c, static_cast<int>(12 - 10 * open), 36, static_cast<int>(30 - 10 * open), 42,
             {150, 150, 70});
    // Rotor on top.
    float a = k * 40 * Pi / 180;
    // The blade's half-width is |cos(k * 40 degrees)| * 26 + 3, between 3 and 29: 29 at k = 0,
    // about 7.5 at k = 2.
    float w = std::fabs(std::cos(a)) * 26 + 3;
    FillRect(c, static_cast<int>(46 - w), 20, static_cast<int>(46 + w), 23, {230, 230, 200});
    FillRect(c, 44, 22, 48, 28, {120, 120, 60});
}

void LoopingShooter(Canvas& c, int k)
{
    Ring(c, 40, 40, 18, 28, {60, 230, 220});
    // A darker outer band painted over the edge of the wider ring.
    Ring(c, 40, 40, 26, 28, {20, 110, 110});
    // Four spokes turn 11.25 degrees per frame, so after eight frames they have turned 90 degrees
    // and look as at frame 0.
    for (int i = 0; i < 4; ++i) {
        float a = (k * 11.25f + i * 90) * Pi / 180;
        StrokeLine(c, {40 + std::cos(a) * 10, 40 + std::sin(a) * 10},
                   {40 + std::cos(a) * 26, 40 + std::sin(a) * 26}, 4, {200, 255, 250});
    }
    RadialGlow(c, 40, 40, 10, {255, 255, 255}, {40, 200, 200});
}

void ArcFlyer(Canvas& c, int k)
{
    const Poly hull{{-32, 2}, {-8, -6}, {20, -30}, {28, -28}, {14, -4},
                    {30, 0},  {14, 6},  {28, 28},  {20, 30},  {-8, 8}};
    Engine(c, 70, 40, 6, k, {255, 80, 200});
    Solid(c, Placed(hull, 40, 40, 1, 1), {255, 170, 230}, {160, 30, 110}, {70, 10, 50});
    FillEllipse(c, 22, 41, 6, 3, {255, 255, 255});
}

void SpiralShooter(Canvas& c, int k)
{
    // The angle argument steps by 60/7 per frame, so frames 0..6 run from 0 to about 51.4.
    Poly star = StarPolygon(40, 40, 34, 14, 6, k * 60.0f / 7);
    Solid(c, star, {230, 255, 90}, {110, 150, 20}, {40, 60, 8});
    RadialGlow(c, 40, 40, 11, {255, 255, 255}, {160, 200, 40});
    FillCircle(c, 40, 40, 4, {255, 60, 60});
}

void WaveShooter(Canvas& c, int k)
{
    // A jellyfish: a dome with waving tentacles.
    for (int t = 0; t < 5; ++t) {
        // Five tentacles at x 22..58, each six 5.5-high segments from y 40 down to 73; their sway
        // phase depends on frame, segment and tentacle, so they do not move in step.
        float x0 = 22 + t * 9;
        Pt prev{x0, 40};
        for (int s = 1; s <= 6; ++s) {
            float phase = (k * 40 + s * 50 + t * 30) * Pi / 180;
            Pt p{x0 + std::sin(phase) * 4, 40.0f + s * 5.5f};
            StrokeLine(c, prev, p, 3, {150, 130, 255});
            prev = p;
        }
    }
    Poly dome;
    // Thirteen points from angle Pi to 2 Pi trace the upper half of an ellipse; drawn after the
    // tentacles, it covers their roots.
    for (int i = 0; i <= 12; ++i) {
        float a = Pi + i * Pi / 12;
        dome.push_back({40 + std::cos(a) * 28, 42 + std::sin(a) * 26});
    }
    Solid(c, dome, {200, 210, 255}, {70, 50, 210}, {20, 16, 80});
    FillCircle(c, 32, 30, 4, {255, 255, 255});
    FillCircle(c, 48, 30, 4, {255, 255, 255});
}

void Dart(Canvas& c, int k)
{
    const Poly body{{-26, 0}, {18, -13}, {10, 0}, {18, 13}};
    // The fin's half-length is cos(k * 40 degrees) * 10; the nine frames 0..8 make a full turn,
    // and at k = 2 it is about 1.7.
    float fin = std::cos(k * 40 * Pi / 180) * 10;
    StrokeLine(c, {38, 30 - fin}, {38, 30 + fin}, 4, {40, 160, 220});
    Solid(c, Placed(body, 30, 30, 1, 1), {220, 255, 255}, {40, 180, 220}, {10, 60, 90});
    FillCircle(c, 14, 30, 3, {255, 255, 255});
}

void Swooper(Canvas& c, int k)
{
    const Poly body{{-24, 0}, {-4, -6}, {12, -18}, {18, -16}, {10, -2},
                    {22, 0},  {10, 2},  {18, 16},  {12, 18},  {-4, 6}};
    // Frames 0..10 turn from facing right to facing left; then it flies left.
    float face = k <= 10 ? -std::cos(k * Pi / 10) : 1;
    // Keeps the width at least 0.15 of full so the body never flattens to a line: at k = 5 face is
    // 0 and sx becomes 0.15; at k = 0 face is -1, mirroring the body to face right.
    float sx = std::fabs(face) < 0.15f ? (face < 0 ? -0.15f : 0.15f) : face;
    // The engine shows only once the turn is done and it flies left.
    if (k > 10)
        Engine(c, 54, 30, 5, k, {160, 255, 60});
    Solid(c, Placed(body, 30, 30, sx, 1), {220, 255, 120}, {90, 160, 20}, {30, 60, 8});
    // The eye moves with the mirroring, ahead of the centre whichever way the body faces.
    FillCircle(c, 30 - 8 * sx, 30, 2.5f, {255, 80, 80});
}

void Stage2Pod(Canvas& c, int k)
{
    // Frames 0..5 open the shell from 0 to 1, each half moving 8 pixels outward at most.
    float open = k / 5.0f;
    RadialGlow(c, 30, 30, 10, {255, 255, 200}, {255, 160, 30});
    for (int side : {-1, 1}) {
        Poly shell;
        for (int i = 0; i <= 10; ++i) {
            // Each half spans 81 degrees either side of its own direction (0.9 of a right angle),
            // left for side -1 and right for side 1.
            float a = (side < 0 ? Pi : 0) + (i - 5) * Pi / 10 * 0.9f;
            shell.push_back({30 + std::cos(a) * 24 + side * open * 8, 30 + std::sin(a) * 24});
        }
        Solid(c, shell, {210, 110, 230}, {90, 20, 110}, {40, 8, 50});
    }
}

void SparePod(Canvas& c)
{
    FillCircle(c, 30, 30, 20, {110, 110, 120});
    FillCircle(c, 30, 30, 10, {170, 170, 180});
}

void DroneLauncher(Canvas& c, int k)
{
    const Poly hull{{-44, -14}, {-30, -26}, {34, -26}, {44, -12}, {44, 14}, {-36, 22}};
    // Frame 0 has no engines; after that each grows by 0.5 per frame, and the step k + i makes the
    // three pulse out of step.
    for (int i = 0; i < 3 && k > 0; ++i)
        Engine(c, 92, 42 + (i - 1) * 12.0f, 3 + k * 0.5f, k + i, {255, 140, 40});
    Solid(c, Placed(hull, 50, 50, 1, 1), {230, 180, 110}, {110, 70, 30}, {50, 30, 10});
    FillRect(c, 4, 40, 30, 52, {90, 60, 30}); // the launch tube
    FillRect(c, 6, 42, 12, 50, {255, 200, 90});
    FillRect(c, 40, 30, 70, 36, {255, 230, 160});
}

void SideGunship(Canvas& c, int k)
{
    const Poly hull{{-40, 4}, {-26, -14}, {30, -16}, {42, -2}, {38, 16}, {-30, 18}};
    Engine(c, 92, 52, 6, k, {80, 255, 170});
    Solid(c, Placed(hull, 50, 50, 1, 1), {120, 230, 170}, {30, 100, 70}, {10, 40, 26});
    // A turret sweeping from front to top and back.
    float a = (180 + std::sin(k * 2 * Pi / 15) * 60) * Pi / 180;
    StrokeLine(c, {50, 36}, {50 + std::cos(a) * 26, 36 + std::sin(a) * 26 - 8}, 5, {200, 220, 210});
    FillCircle(c, 50, 36, 9, {60, 160, 110});
    FillCircle(c, 26, 50, 4, {255, 255, 120});
}

void CentreDiver(Canvas& c)
{
    const Poly manta{{-40, 0}, {-10, -12}, {20, -38}, {28, -30}, {16, -6},
                     {34, 0},  {16, 6},    {28, 30},  {20, 38},  {-10, 12}};
    Solid(c, Placed(manta, 50, 50, 1, 1), {255, 140, 130}, {150, 20, 40}, {60, 8, 16});
    RadialGlow(c, 40, 50, 7, {255, 255, 255}, {255, 80, 80});
}

// Items: a capsule that says what it gives, with a turning shine.
void Item(Canvas& c, int kind, int k)
{
    // Each kind has a light face colour and a darker body colour; kind must be 0..2, as the words
    // table also assumes.
    const Rgb colours[3][2] = {{{160, 255, 170}, {20, 150, 50}},
                               {{170, 210, 255}, {30, 80, 220}},
                               {{255, 240, 150}, {210, 140, 20}}};
    const char* words[3] = {"1UP", "OPT", "$"};
    FillEllipse(c, 32, 32, 31, 22, Brighten(colours[kind][1], 0.5f));
    FillEllipse(c, 32, 32, 29, 20, colours[kind][1]);
    FillEllipse(c, 32, 28, 24, 13, colours[kind][0]);
    // The shine runs round the rim, clear of the word.
    float a = (k * 360.0f / 7 - 90) * Pi / 180;
    FillCircle(c, 32 + std::cos(a) * 25, 32 + std::sin(a) * 17, 3, {255, 255, 255});
    TextStyle style;
    style.top = {255, 255, 255};
    style.bottom = {255, 255, 200};
    style.edge = Brighten(colours[kind][1], 0.35f);
    DrawTextFitted(c, words[kind], 8, 18, 48, 28, style);
}

} // namespace

// Chooses a painter by set and then by the number's range, passing each one the frame counted from
// 0 within its run, for example set 80 number 23 giving LoopingShooter frame 0.
Canvas PaintEnemyPicture(const PictureEntry& pic)
{
    const std::string& set = pic.set;
    const int n = pic.number;
    Canvas c = MakeCanvas(pic.width, pic.height);
    if (set == "70") {
        if (n <= 6)
            Flyer(c, n - 1);
        else
            ItemCarrier(c, n - 7);
    } else if (set == "80") {
        if (n <= 7)
            PassShooter(c, n - 1);
        else if (n <= 22)
            Gunship(c, n - 8);
        else if (n <= 30)
            LoopingShooter(c, n - 23);
        else if (n <= 37)
            ArcFlyer(c, n - 31);
        else if (n <= 44)
            SpiralShooter(c, n - 38);
        else
            WaveShooter(c, n - 45);
    } else if (set == "60") {
        if (n <= 9)
            Dart(c, n - 1);
        else if (n <= 29)
            Swooper(c, n - 10);
        else if (n <= 35)
            Stage2Pod(c, n - 30);
        else
            SparePod(c);
    } else if (set == "100" && n >= 89) {
        // Set 100 numbers up to 88 are the player's ships, painted by PaintPlayerPicture; here
        // 89..98, 99..113 and 114 on are the three larger enemies.
        if (n <= 98)
            DroneLauncher(c, n - 89);
        else if (n <= 113)
            SideGunship(c, n - 99);
        else
            CentreDiver(c);
    } else if (set == "65") {
        // 1..7 extra life, 8..14 option, 15..21 bonus.
        Item(c, (n - 1) / 7, (n - 1) % 7);
    } else {
        // The empty canvas tells the caller this painter does not draw the picture.
        return Canvas{};
    }
    return c;
}

// Our rasterizer against SDL2's software renderer on the same work, both
// drawing into a 640 x 480 RGB565 picture. SDL draws colour-keyed surfaces
// through textures made by SDL_CreateTextureFromSurface, and has no circle:
// its nearest equivalent is one SDL_RenderFillRects call per circle with a
// one-row rectangle for every screen row of the disk.
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The work per iteration of the sprite, pixel and circle pairs; each ours and sdl pair draws the
// same count at the same places, so their times compare.
constexpr int SpriteCount = 200;
constexpr int PixelCount = 1000;
constexpr int CircleCount = 50;

// The test pictures as 24-bit surfaces; black is transparent.
SDL_Surface* MakeSurface(int w, int h, uint32_t (*color)(int x, int y))
{
    // Bytes are written red, green, blue, as RGB24 stores them: 0x806040 becomes 0x80, 0x60, 0x40.
    // Rows are stepped by pitch, which may be wider than w * 3.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = color(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
        }
    }
    return s;
}

uint32_t Hash(int x, int y)
{
    // The same x and y always give the same value, so every run and both renderers draw at the
    // same places; callers pass a second argument from 1 to 9 to get a separate sequence per use.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Scenery with black gaps, and a sprinkling of stars inside the gaps.
uint32_t LayerColor(int x, int y)
{
    // Tiles 40 wide and 30 tall form diagonal bands with every third tile a gap, and rock appears
    // only below row 200. At y 210, x 0 and x 40 are rock, while x 80 is a gap because 80 / 40 +
    // 210 / 30 = 9.
    bool rock = ((x / 40 + y / 30) % 3) != 0 && y > 200;
    if (rock) {
        return 0x806040u + uint32_t((x * 3 + y) & 0x1F);
    }
    // About one pixel in 60 of the gaps and of the top rows is a white star; the rest is black.
    return Hash(x, y) % 60 == 0 ? 0xFFFFFFu : 0;
}

// A round ship-like sprite with black corners.
uint32_t SpriteColor(int x, int y)
{
    int dx = x - 50, dy = y - 50;
    if (dx * dx + dy * dy > 48 * 48) {
        return 0;
    }
    // Inside the disk x and y are at most 98, so the shifted additions stay within the red and
    // green bytes; blue stays 0xFF, so no pixel of the ship is black.
    return uint32_t(0x2080FF + (x << 16) + (y << 8));
}

// A small bright streak, like a laser trail point: an ellipse 24 x 10.
uint32_t StreakColor(int x, int y)
{
    // Pixel centres are scaled by half-axes of 12 and 5 in a 24 by 12 picture, so rows 0 and 11
    // fall outside: row 0 gives dy = (0.5 - 6) / 5 = -1.1. Green rises by at most 92 from 0x8C
    // without carrying.
    float dx = (x + 0.5f - 12) / 12, dy = (y + 0.5f - 6) / 5;
    return dx * dx + dy * dy <= 1 ? 0x3C8CFFu + uint32_t(x * 4 << 8) : 0;
}

// Everything both halves of the pairs draw with: our picture handles, which are -1 until loaded,
// and for SDL a 640 x 480 RGB565 target with a software renderer and the layer and sprite as
// textures.
struct Work {
    std::filesystem::path dir;
    int layer = -1;
    int sprite = -1;
    int streak = -1;
    // SDL side.
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* layerTexture = nullptr;
    SDL_Texture* spriteTexture = nullptr;
};

Work& TheWork()
{
    // A function-local static, so the first benchmark that calls TheWork builds it and every later
    // one shares it.
    static Work work = [] {
        Work w;
        // The process id in the folder name keeps runs at the same time from writing over each
        // other's files.
        w.dir = std::filesystem::temp_directory_path() /
                ("shmup_raster_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(w.dir);
        InitDrawing();
        SDL_Surface* layer = MakeSurface(640, 480, LayerColor);
        SDL_Surface* sprite = MakeSurface(100, 100, SpriteColor);
        SDL_Surface* streak = MakeSurface(24, 12, StreakColor);
        std::string layerPath = (w.dir / "layer.bmp").string();
        std::string spritePath = (w.dir / "sprite.bmp").string();
        std::string streakPath = (w.dir / "streak.bmp").string();
        // Our side gets the pictures from these BMP files through LoadGraphFile, while SDL's side
        // converts the same surfaces below.
        SDL_SaveBMP(layer, layerPath.c_str());
        SDL_SaveBMP(sprite, spritePath.c_str());
        SDL_SaveBMP(streak, streakPath.c_str());
        // The streak is freed at once because only our side draws it; the layer and sprite are
        // still needed for SDL's textures.
        SDL_FreeSurface(streak);
        w.layer = LoadGraphFile(layerPath.c_str());
        w.sprite = LoadGraphFile(spritePath.c_str());
        w.streak = LoadGraphFile(streakPath.c_str());

        w.target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
        w.renderer = SDL_CreateSoftwareRenderer(w.target);
        // The same pictures as SDL holds them: RGB565 with black as the colour key.
        for (auto [surface, texture] :
             {std::pair{layer, &w.layerTexture}, std::pair{sprite, &w.spriteTexture}}) {
            // Black converts to 0 in RGB565 as well, so colour key 0 hides the same pixels on both
            // sides.
            SDL_Surface* s565 = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB565, 0);
            SDL_SetColorKey(s565, SDL_TRUE, 0);
            *texture = SDL_CreateTextureFromSurface(w.renderer, s565);
            SDL_FreeSurface(s565);
        }
        SDL_FreeSurface(layer);
        SDL_FreeSurface(sprite);
        std::filesystem::remove_all(w.dir);
        return w;
    }();
    return work;
}

// ---- a full-screen colour-keyed layer --------------------------------------

void KeyedLayerOurs(benchmark::State& state)
{
    Work& w = TheWork();
    for (auto _ : state) {
        DrawGraph(0, 0, w.layer, 1);
        benchmark::DoNotOptimize(backBuffer[0]);
    }
}
BENCHMARK(KeyedLayerOurs)->Name("keyed_layer/ours")->Unit(benchmark::kMicrosecond);

void KeyedLayerSdl(benchmark::State& state)
{
    Work& w = TheWork();
    SDL_Rect full{0, 0, 640, 480};
    for (auto _ : state) {
        SDL_RenderCopy(w.renderer, w.layerTexture, nullptr, &full);
        // The renderer may queue its commands; the flush makes the copy happen inside the timed
        // loop.
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(KeyedLayerSdl)->Name("keyed_layer/sdl")->Unit(benchmark::kMicrosecond);

// ---- 200 sprites of 100 x 100, turned and scaled ------------------------------

struct SpritePlace {
    int x, y;
    double scale, angle;
};

SpritePlace Place(int i)
{
    // Scales run from 0.5 to 1.5 in steps of 0.1 chosen by i % 11, and angles are in radians: i =
    // 13 gives scale 0.7 and angle 4.81.
    return {int(Hash(i, 1) % 640), int(Hash(i, 2) % 480), 0.5 + (i % 11) * 0.1, i * 0.37};
}

void SpritesOurs(benchmark::State& state)
{
    Work& w = TheWork();
    for (auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) {
            SpritePlace p = Place(i);
            DrawRotaGraph(p.x, p.y, p.scale, p.angle, w.sprite, 1, 0);
        }
        benchmark::DoNotOptimize(backBuffer[0]);
    }
}
BENCHMARK(SpritesOurs)->Name("turned_sprites/ours")->Unit(benchmark::kMicrosecond);

void SpritesSdl(benchmark::State& state)
{
    Work& w = TheWork();
    for (auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) {
            SpritePlace p = Place(i);
            // SDL_RenderCopyEx takes a destination box and degrees, turning about the box's centre
            // when the centre is null, so the box has the scaled size around the same point: scale
            // 0.7 gives 70 pixels starting at x - 35.
            int size = int(100 * p.scale);
            SDL_Rect dst{p.x - size / 2, p.y - size / 2, size, size};
            SDL_RenderCopyEx(w.renderer, w.spriteTexture, nullptr, &dst, p.angle * 180 / M_PI,
                             nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(SpritesSdl)->Name("turned_sprites/sdl")->Unit(benchmark::kMicrosecond);

// ---- one turned sprite at a time, as the enemies draw -------------------------
// The 100 x 100 sprite at the middle of the screen through 36 whole-degree
// turns (the game's angles), per scale and ink; items_per_second counts blits.

enum class TurnInk { Plain, Translucent, Tinted, Mirrored };

void TurnedBlit(benchmark::State& state, double scale, TurnInk ink)
{
    Work& w = TheWork();
    // Set once before the loop and put back after it, so the switch is not timed and later
    // benchmarks draw with the defaults.
    if (ink == TurnInk::Translucent) {
        SetBlendMode(BlendAlpha, 220);
    } else if (ink == TurnInk::Tinted) {
        SetDrawBrightness(20, 255, 215);
    }
    for (auto _ : state) {
        for (int degrees = 0; degrees < 360; degrees += 10) {
            // 0.017453292 is pi / 180, which turns the whole degrees into radians; the last
            // argument is 1 only in the mirrored case.
            DrawRotaGraph(320, 240, scale, degrees * 0.017453292f, w.sprite, 1,
                          ink == TurnInk::Mirrored);
        }
        benchmark::DoNotOptimize(backBuffer[0]);
    }
    SetBlendMode(BlendNone, 0);
    SetDrawBrightness(255, 255, 255);
    state.SetItemsProcessed(state.iterations() * 36);
}
BENCHMARK_CAPTURE(TurnedBlit, scale1, 1.0, TurnInk::Plain)
    ->Name("turned_blit/scale1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TurnedBlit, scale1_mirrored, 1.0, TurnInk::Mirrored)
    ->Name("turned_blit/scale1_mirrored")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TurnedBlit, scale1_translucent, 1.0, TurnInk::Translucent)
    ->Name("turned_blit/scale1_translucent")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TurnedBlit, scale1_tinted, 1.0, TurnInk::Tinted)
    ->Name("turned_blit/scale1_tinted")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TurnedBlit, scale0_32, 0.32, TurnInk::Plain)
    ->Name("turned_blit/scale0.32")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TurnedBlit, scale2_6, 2.6, TurnInk::Plain)
    ->Name("turned_blit/scale2.6")
    ->Unit(benchmark::kMicrosecond);

// The small streak at any angle (not whole degrees) all over the screen, as
// the homing lasers' trails draw it: the cost of a blit's set-up shows here.
void SmallTurnedBlit(benchmark::State& state)
{
    Work& w = TheWork();
    constexpr int Count = 256;
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            // Centres stay 20 pixels inside each edge, x from 20 to 619 and y from 20 to 459, and
            // i * 0.377 radians falls between whole degrees.
            DrawRotaGraph(int(Hash(i, 8) % 600) + 20, int(Hash(i, 9) % 440) + 20, 1.0, i * 0.377,
                          w.streak, 1, 0);
        }
        benchmark::DoNotOptimize(backBuffer[0]);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(SmallTurnedBlit)->Name("turned_blit/small")->Unit(benchmark::kMicrosecond);

// ---- a full-screen translucent box -------------------------------------------

void TranslucentBoxOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // Set and reset inside the loop, as the SDL side sets its mode every iteration, so both
        // sides pay for the switches.
        SetBlendMode(BlendAlpha, 160);
        DrawBox(0, 0, 640, 480, MakeColor(2, 2, 2), 1);
        SetBlendMode(BlendNone, 0);
        benchmark::DoNotOptimize(backBuffer[0]);
    }
}
BENCHMARK(TranslucentBoxOurs)->Name("translucent_box/ours")->Unit(benchmark::kMicrosecond);

void TranslucentBoxSdl(benchmark::State& state)
{
    Work& w = TheWork();
    SDL_Rect full{0, 0, 640, 480};
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(w.renderer, 2, 2, 2, 160);
        SDL_RenderFillRect(w.renderer, &full);
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(TranslucentBoxSdl)->Name("translucent_box/sdl")->Unit(benchmark::kMicrosecond);

// ---- 1000 single pixels --------------------------------------------------------

void PixelsOurs(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < PixelCount; ++i) {
            DrawPixel(int(Hash(i, 3) % 640), int(Hash(i, 4) % 480), 0xFFFF);
        }
        benchmark::DoNotOptimize(backBuffer[0]);
    }
}
BENCHMARK(PixelsOurs)->Name("pixels/ours")->Unit(benchmark::kMicrosecond);

void PixelsSdl(benchmark::State& state)
{
    Work& w = TheWork();
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(w.renderer, 255, 255, 255, 255);
        for (int i = 0; i < PixelCount; ++i) {
            SDL_RenderDrawPoint(w.renderer, int(Hash(i, 3) % 640), int(Hash(i, 4) % 480));
        }
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(PixelsSdl)->Name("pixels/sdl")->Unit(benchmark::kMicrosecond);

// ---- 50 large filled circles -------------------------------------------------

struct CirclePlace {
    int x, y, r;
};

CirclePlace Circle(int i)
{
    // Radii run from 150 to 299 with centres on the screen, so most disks spill past the edges and
    // clipping is part of the work.
    return {int(Hash(i, 5) % 640), int(Hash(i, 6) % 480), 150 + int(Hash(i, 7) % 150)};
}

void CirclesOurs(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < CircleCount; ++i) {
            CirclePlace c = Circle(i);
            // 0x07E0 is full green in RGB565, matching the SDL side's 0, 255, 0.
            DrawCircle(c.x, c.y, c.r, 0x07E0, 1);
        }
        benchmark::DoNotOptimize(backBuffer[0]);
    }
}
BENCHMARK(CirclesOurs)->Name("filled_circles/ours")->Unit(benchmark::kMicrosecond);

void CirclesSdl(benchmark::State& state)
{
    Work& w = TheWork();
    // One rectangle per screen row; the loop keeps y within 0 to 479, so n never passes 480.
    std::vector<SDL_Rect> rows(480);
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(w.renderer, 0, 255, 0, 255);
        for (int i = 0; i < CircleCount; ++i) {
            CirclePlace c = Circle(i);
            int n = 0;
            for (int y = std::max(0, c.y - c.r); y <= std::min(479, c.y + c.r); ++y) {
                int dy = y - c.y;
                // Row widths come from the half-chord: for r 200 at dy 120, half is 160, so the
                // row is 321 pixels wide from x - 160. Only y is clamped; x may run past either
                // edge.
                int half = int(std::sqrt(double(c.r * c.r - dy * dy)));
                rows[n++] = SDL_Rect{c.x - half, y, 2 * half + 1, 1};
            }
            SDL_RenderFillRects(w.renderer, rows.data(), n);
        }
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(CirclesSdl)->Name("filled_circles/sdl")->Unit(benchmark::kMicrosecond);

// ---- a headless frame's background: both layers twice, clipped halves -------

void BackgroundFrameOurs(benchmark::State& state)
{
    Work& w = TheWork();
    int scroll = 0;
    for (auto _ : state) {
        ClearScreen();
        for (int layer = 0; layer < 2; ++layer) {
            // The layers scroll at 3 and 6 pixels per frame, and each is drawn at x and at x - 640
            // so the two clipped halves cover the screen: at scroll 300, the second layer lands at
            // 600 and -40.
            int x = (scroll * (layer + 1)) % 640;
            DrawGraph(x, 0, w.layer, 1);
            DrawGraph(x - 640, 0, w.layer, 1);
        }
        for (int i = 0; i < 8; ++i) {
            DrawGraph(20 + 70 * i, 440, w.sprite, 1);
        }
        scroll += 3;
        benchmark::DoNotOptimize(backBuffer[0]);
    }
}
// The name has no ours or sdl half, so main's pairing leaves it out.
BENCHMARK(BackgroundFrameOurs)->Name("background_frame")->Unit(benchmark::kMicrosecond);

} // namespace

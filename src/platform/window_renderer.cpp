// The window's picture through an SDL renderer: the back buffer widened into a
// streaming texture and placed as the window's own surface places it, with
// black bars, shown after the vertical blank. By whole steps it is drawn with
// nearest-neighbour filtering; sharp, first at the whole step above the
// picture's size into a target texture, nearest neighbour, then that to the
// picture's size with linear filtering, which mixes colours only where a
// pixel's edge falls within a target pixel, as the surface's scaler does.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_present.h"
#include "platform/window_present.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* screenTexture = nullptr;
// The picture at the whole step above its size, where it is sharp.
SDL_Texture* stepTexture = nullptr;
int outputWidth = -1;
int outputHeight = -1;
Placement placement;

// In the byte order R, G, B, A, which the renderers take without converting
// it again.
void CopyBackBufferToTexture()
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(screenTexture, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    const PixelLayout bytesRgba{0, 8, 16, 0xFF000000u};
    constexpr Placement wholeTexture{1, 0, 0, ScreenWidth, ScreenHeight};
    ScaleScreen(backBuffer, static_cast<uint8_t*>(pixels), pitch, wholeTexture, bytesRgba);
    SDL_UnlockTexture(screenTexture);
}

// The picture's place in the renderer's output, again whenever the output's
// size changes. Shrunk, and where the renderer has no target textures, the
// texture itself is drawn with linear filtering.
void PlaceInOutput()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (width == outputWidth && height == outputHeight) {
        return;
    }
    outputWidth = width;
    outputHeight = height;
    placement = PlaceScreen(width, height);
    if (stepTexture) {
        SDL_DestroyTexture(stepTexture);
        stepTexture = nullptr;
    }
    const int stepAbove = std::max((placement.width + ScreenWidth - 1) / ScreenWidth,
                                   (placement.height + ScreenHeight - 1) / ScreenHeight);
    if (placement.scale == 0 && stepAbove > 1 && SDL_RenderTargetSupported(renderer)) {
        stepTexture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                              ScreenWidth * stepAbove, ScreenHeight * stepAbove);
    }
    if (stepTexture) {
        SDL_SetTextureScaleMode(stepTexture, SDL_ScaleModeLinear);
    }
    const bool filtered = placement.scale == 0 && !stepTexture;
    SDL_SetTextureScaleMode(screenTexture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// The OpenGL driver's own name for itself ("llvmpipe (LLVM 15.0.6, 256
// bits)"), read from the renderer's context; empty for other renderers.
std::string OpenGlRendererString(const SDL_RendererInfo& info)
{
    if (SDL_strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) {
        return "";
    }
    constexpr unsigned GlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

bool OpenRendererPresenter(SDL_Window* window, std::string* reason)
{
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!renderer) {
        *reason = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    screenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (!screenTexture) {
        *reason = std::string("no screen texture: ") + SDL_GetError();
        CloseRendererPresenter();
        return false;
    }
    outputWidth = outputHeight = -1;
    PlaceInOutput();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

RendererKind DescribeRenderer()
{
    RendererKind kind;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return kind;
    }
    kind.known = true;
    const std::string gl = OpenGlRendererString(info);
    kind.name = gl.empty() ? info.name : std::string(info.name) + ": " + gl;
    std::string lower = gl;
    for (char& c : lower) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    kind.software =
        !(info.flags & SDL_RENDERER_ACCELERATED) || SDL_strcmp(info.name, "software") == 0;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        kind.software = kind.software || lower.find(software) != std::string::npos;
    }
    return kind;
}

void PresentThroughRenderer()
{
    if (!renderer) {
        return;
    }
    CopyBackBufferToTexture();
    PlaceInOutput();
    SDL_Texture* shown = screenTexture;
    if (stepTexture && SDL_SetRenderTarget(renderer, stepTexture) == 0) {
        SDL_RenderCopy(renderer, screenTexture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        shown = stepTexture;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect picture{placement.left, placement.top, placement.width, placement.height};
    SDL_RenderCopy(renderer, shown, nullptr, &picture);
    SDL_RenderPresent(renderer);
}

std::string DescribeRendererPicture()
{
    const bool soft = placement.scale == 0 && placement.width > ScreenWidth && !stepTexture;
    return DescribePlacement(placement, outputWidth, outputHeight) +
           (soft ? " (smooth: the renderer has no target textures)" : "");
}

void CloseRendererPresenter()
{
    if (stepTexture) {
        SDL_DestroyTexture(stepTexture);
        stepTexture = nullptr;
    }
    if (screenTexture) {
        SDL_DestroyTexture(screenTexture);
        screenTexture = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
}

// The window's picture through an SDL renderer: the back buffer widened into a
// streaming texture, scaled by whole steps with nearest-neighbour filtering and
// black bars, shown after the vertical blank.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_present.h"
#include "platform/window_present.h"

#include <SDL.h>

#include <cctype>

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* screenTexture = nullptr;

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
    ScaleScreen(backBuffer, static_cast<uint8_t*>(pixels), pitch, Placement{1, 0, 0}, bytesRgba);
    SDL_UnlockTexture(screenTexture);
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
    SDL_SetTextureScaleMode(screenTexture, SDL_ScaleModeNearest);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
    // Whole-step scaling keeps every pixel the same size; below 640 x 480 it
    // would not fit, so the picture is shrunk instead.
    if (outputWidth >= ScreenWidth && outputHeight >= ScreenHeight) {
        SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    }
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
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, screenTexture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void CloseRendererPresenter()
{
    if (screenTexture) {
        SDL_DestroyTexture(screenTexture);
        screenTexture = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
}

// The window backend's screen: a full-screen window at the desktop resolution
// showing the 640 x 480 back buffer scaled by whole steps where it fits, with
// nearest-neighbour filtering, black bars and vsync.
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* screenTexture = nullptr;
bool windowClosed = false;
bool windowFocused = true;
bool windowMinimized = false;

bool Fail(std::string* reason, const char* what)
{
    *reason = std::string(what) + ": " + SDL_GetError();
    CloseWindow();
    return false;
}

void HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        windowClosed = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            windowFocused = false;
            ReleaseAllKeys();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            windowFocused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            windowMinimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            windowMinimized = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            windowClosed = true;
            break;
        default:
            break;
        }
    } else {
        HandleInputEvent(event);
    }
}

// Widens RGB565 to 8 bits a channel by repeating each value's top bits, the
// usual expansion, in the byte order R, G, B, A that the renderers take
// without converting it again.
void CopyBackBufferToTexture()
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(screenTexture, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    for (int y = 0; y < ScreenHeight; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const uint16_t* in = backBuffer + y * ScreenWidth;
        for (int x = 0; x < ScreenWidth; ++x) {
            uint32_t r = in[x] >> 11;
            uint32_t g = in[x] >> 5 & 63;
            uint32_t b = in[x] & 31;
            out[x] =
                0xFF000000u | (b << 3 | b >> 2) << 16 | (g << 2 | g >> 4) << 8 | (r << 3 | r >> 2);
        }
    }
    SDL_UnlockTexture(screenTexture);
}

} // namespace

bool OpenWindow(std::string* reason)
{
    windowClosed = false;
    windowFocused = true;
    windowMinimized = false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *reason = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // With no display SDL falls back to drivers that show nothing; those
    // count only when asked for by name (the tests ask for "dummy").
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strstr(asked, driver))) {
        *reason = std::string("no display (SDL found only its ") + driver + " driver)";
        SDL_Quit();
        return false;
    }
    // Made at the desktop's size too, so that it covers the screen even where
    // no window manager carries out the full-screen request.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
        desktop.w = ScreenWidth;
        desktop.h = ScreenHeight;
    }
    window = SDL_CreateWindow("shmup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w,
                              desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) {
        return Fail(reason, "no window");
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!renderer) {
        return Fail(reason, "no renderer");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    screenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (!screenTexture) {
        return Fail(reason, "no screen texture");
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
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

void CloseWindow()
{
    if (screenTexture) {
        SDL_DestroyTexture(screenTexture);
        screenTexture = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}

void PresentBackBuffer()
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

bool PumpWindowMessages()
{
    BeginInputFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    // The whole game stands still while the window is inactive.
    while (!windowClosed && (!windowFocused || windowMinimized)) {
        if (!SDL_WaitEvent(&event)) {
            break;
        }
        HandleEvent(event);
    }
    return windowClosed;
}

// The window backend's screen: a full-screen window at the desktop resolution
// showing the 640 x 480 back buffer at the largest 4:3 size that fits, by
// whole steps where one comes near it and sharp elsewhere, with black bars,
// through a renderer or the window's own surface (window_present.h).
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/window_present.h"

#include <SDL.h>

namespace {

enum class Presentation { None, Automatic, Renderer, Surface };

SDL_Window* window = nullptr;
Presentation presentation = Presentation::None;
bool windowClosed = false;
bool windowFocused = true;
bool windowMinimized = false;
// Part of the window was shown again (another window over it went away) and
// is not yet painted over by a present.
bool windowExposed = false;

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
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RepaintWholeSurface();
            windowExposed = true;
            break;
        default:
            break;
        }
    } else {
        HandleInputEvent(event);
    }
}

// SHMUP_PRESENT chooses for a display whose driver is misjudged.
Presentation AskedPresentation()
{
    const char* asked = SDL_getenv("SHMUP_PRESENT");
    if (!asked || !*asked) {
        return Presentation::Automatic;
    }
    if (SDL_strcasecmp(asked, "surface") == 0) {
        return Presentation::Surface;
    }
    if (SDL_strcasecmp(asked, "renderer") == 0) {
        return Presentation::Renderer;
    }
    AppLog(std::string("SHMUP_PRESENT=") + asked +
           " is neither surface nor renderer: the game chooses by itself");
    return Presentation::Automatic;
}

// Made at the desktop's size too, so that it covers the screen even where no
// window manager carries out the full-screen request.
bool MakeWindow(std::string* reason)
{
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
        desktop.w = ScreenWidth;
        desktop.h = ScreenHeight;
    }
    window = SDL_CreateWindow("shmup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w,
                              desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) {
        *reason = std::string("no window: ") + SDL_GetError();
    }
    return window != nullptr;
}

// The renderer where a GPU scales the picture; the window's own surface where
// the renderer would do it in software (its threads would then cost several
// times what the game itself does); or as asked. The probe (window_probe.cpp)
// tells which, before SDL starts here; when it could not, the renderer is
// opened and asked here. Each try after the first gets a fresh window: the
// renderer may have remade the one it had for OpenGL. The choice and why goes
// to the log.
bool OpenPresentation(Presentation asked, RendererKind kind, std::string* reason)
{
    const bool chosen = asked != Presentation::Automatic;
    std::string why = "as SHMUP_PRESENT asks";
    std::string rendererWhy = chosen ? ", " + why : "";
    bool rendererOpen = false;
    if (!chosen) {
        if (!kind.known) {
            rendererOpen = OpenRendererPresenter(window, reason);
            kind = DescribeRenderer();
        }
        asked = kind.known && !kind.software ? Presentation::Renderer : Presentation::Surface;
        why = kind.known ? "as the renderer would draw in software (" + kind.name + ")"
                         : "as no renderer opened (" + *reason + ")";
    }
    if (asked == Presentation::Surface) {
        if (rendererOpen) {
            CloseRendererPresenter();
            rendererOpen = false;
            if (!MakeWindow(reason)) {
                return false;
            }
        }
        if (OpenSurfacePresenter(window, reason)) {
            presentation = Presentation::Surface;
            AppLog("Screen: the window's own surface, " + why + "; " + DescribeSurfacePicture() +
                   (chosen ? "" : "; SHMUP_PRESENT=renderer chooses the renderer"));
            return true;
        }
        rendererWhy = ", as the window's own surface cannot be used (" + *reason + ")";
        if (!MakeWindow(reason)) {
            return false;
        }
    }
    if (!rendererOpen && !OpenRendererPresenter(window, reason)) {
        return false;
    }
    presentation = Presentation::Renderer;
    AppLog("Screen: the renderer (" + DescribeRenderer().name + ")" + rendererWhy + "; " +
           DescribeRendererPicture() +
           (rendererWhy.empty() ? "; SHMUP_PRESENT=surface chooses the window's own surface" : ""));
    return true;
}

} // namespace

bool OpenWindow(std::string* reason)
{
    windowClosed = false;
    windowFocused = true;
    windowMinimized = false;
    windowExposed = false;
    const Presentation asked = AskedPresentation();
    const RendererKind probed = asked == Presentation::Automatic ? ProbeRenderer() : RendererKind{};
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *reason = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // With no display SDL falls back to drivers that show nothing; those
    // count only when asked for by name (the tests ask for "dummy").
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* askedDriver = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(askedDriver && SDL_strstr(askedDriver, driver))) {
        *reason = std::string("no display (SDL found only its ") + driver + " driver)";
        SDL_Quit();
        return false;
    }
    // Otherwise SDL backs a window's own surface with a renderer where it can,
    // which is the cost the surface is there to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!MakeWindow(reason) || !OpenPresentation(asked, probed, reason)) {
        CloseWindow();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void CloseWindow()
{
    CloseRendererPresenter();
    CloseSurfacePresenter();
    presentation = Presentation::None;
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}

void PresentBackBuffer()
{
    windowExposed = false;
    if (presentation == Presentation::Surface) {
        PresentThroughSurface();
    } else if (presentation == Presentation::Renderer) {
        PresentThroughRenderer();
    }
}

bool PumpWindowMessages()
{
    BeginInputFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    // The whole game stands still while the window is inactive, its clock,
    // its pad and its sound too: the frames of that time are not owed when it
    // comes back, and the music goes on from where it stood. The sound pauses
    // last, so that once it is silent everything else stands still. The wait
    // looks up now and then, as a hang-up wakes no event.
    auto inactive = [] {
        return !windowClosed && !HungUp() && (!windowFocused || windowMinimized);
    };
    if (inactive()) {
        HoldGameClock();
        HoldPad();
        PauseAudio();
        while (inactive()) {
            // What another window left on ours is painted over at once with
            // the picture the game stood still on, which the back buffer still
            // holds: no frame is drawn, and only an exposure presents.
            if (windowExposed) {
                PresentBackBuffer();
            }
            if (SDL_WaitEventTimeout(&event, 100)) {
                HandleEvent(event);
                while (SDL_PollEvent(&event)) {
                    HandleEvent(event);
                }
            }
        }
        ReleasePad();
        // Only the focus's return brings the sound back: a game left to quit
        // stays silent while its saves are written.
        if (!windowClosed && !HungUp()) {
            ResumeAudio();
        }
        ReleaseGameClock();
    }
    return windowClosed;
}

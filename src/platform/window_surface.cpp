// The window's picture through the window's own surface: the back buffer
// scaled into its pixels by the rasterizer's code and handed to the display as
// it is (on X11 through shared memory), for displays where no GPU scales it.
// There is no vertical blank to wait for: the game's clock paces the flips.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster_present.h"
#include "platform/window_present.h"

#include <SDL.h>

namespace {

SDL_Window* surfaceWindow = nullptr;
// The surface the bars were painted on; null when they must be painted again.
SDL_Surface* paintedSurface = nullptr;
PixelLayout layout;
Placement placement;
int surfaceWidth = 0;
int surfaceHeight = 0;
bool wholeNext = true;

// The layout of 32-bit pixels with 8-bit channels; false for any other.
bool LayoutOf(const SDL_PixelFormat& format, PixelLayout* found)
{
    auto isByte = [](uint32_t mask, int shift) { return mask == uint32_t{0xFF} << shift; };
    if (format.BytesPerPixel != 4 || !isByte(format.Rmask, format.Rshift) ||
        !isByte(format.Gmask, format.Gshift) || !isByte(format.Bmask, format.Bshift)) {
        return false;
    }
    *found = {format.Rshift, format.Gshift, format.Bshift, format.Amask};
    return true;
}

// The window's surface, with its bars painted black whenever it is new (SDL
// makes it again when the window's size changes) or was lost from the screen;
// null with the reason when it cannot be used.
SDL_Surface* TakeSurface(std::string* reason)
{
    SDL_Surface* surface = SDL_GetWindowSurface(surfaceWindow);
    if (!surface) {
        *reason = std::string("the window has no surface of its own: ") + SDL_GetError();
        return nullptr;
    }
    if (surface == paintedSurface) {
        return surface;
    }
    if (!LayoutOf(*surface->format, &layout)) {
        *reason = std::string("the window's pixels are ") +
                  SDL_GetPixelFormatName(surface->format->format);
        return nullptr;
    }
    placement = PlaceScreen(surface->w, surface->h);
    surfaceWidth = surface->w;
    surfaceHeight = surface->h;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    paintedSurface = surface;
    wholeNext = true;
    return surface;
}

} // namespace

bool OpenSurfacePresenter(SDL_Window* window, std::string* reason)
{
    surfaceWindow = window;
    paintedSurface = nullptr;
    if (!TakeSurface(reason)) {
        CloseSurfacePresenter();
        return false;
    }
    SDL_UpdateWindowSurface(window);
    wholeNext = false;
    return true;
}

void PresentThroughSurface()
{
    std::string reason;
    SDL_Surface* surface = surfaceWindow ? TakeSurface(&reason) : nullptr;
    if (!surface) {
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    ScaleScreen(backBuffer, static_cast<uint8_t*>(surface->pixels), surface->pitch, placement,
                layout);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (wholeNext) {
        SDL_UpdateWindowSurface(surfaceWindow);
        wholeNext = false;
    } else {
        // Only the picture: the bars stay as they were shown.
        const SDL_Rect picture{placement.left, placement.top, placement.width, placement.height};
        SDL_UpdateWindowSurfaceRects(surfaceWindow, &picture, 1);
    }
}

std::string DescribeSurfacePicture()
{
    return DescribePlacement(placement, surfaceWidth, surfaceHeight);
}

void RepaintWholeSurface()
{
    paintedSurface = nullptr;
}

// The surface belongs to the window and goes with it.
void CloseSurfacePresenter()
{
    surfaceWindow = nullptr;
    paintedSurface = nullptr;
}

// How the window shows the back buffer, shared by the window's files: through
// an SDL renderer, where a GPU scales the picture and the flip waits for the
// vertical blank, or by scaling it into the window's own surface, where no GPU
// helps and the game's clock alone paces the flips.
#pragma once

#include <string>

struct SDL_Window;

// What a renderer is: what it draws with, in a few words ("opengl: llvmpipe
// (...)"), and whether that is software (a software OpenGL driver, or SDL's
// own software renderer), so that its scaling costs the processor. known is
// false where there was no renderer to ask.
struct RendererKind {
    bool known = false;
    bool software = false;
    std::string name;
};

// A streaming texture the renderer scales as the window's own surface is
// scaled (PlaceScreen), with vsync where the renderer offers it; false with
// the reason. Sharp: the texture is drawn at the whole step above the
// picture's size into a target texture, nearest neighbour, and that is drawn
// to the picture's size with linear filtering.
bool OpenRendererPresenter(SDL_Window* window, std::string* reason);
// The renderer open now.
RendererKind DescribeRenderer();
// Where it shows the picture and how, for the log.
std::string DescribeRendererPicture();
void PresentThroughRenderer();
void CloseRendererPresenter();

// The renderer a hidden window of a child process got: unknown when none
// opened there or the child did not say.
RendererKind ProbeRenderer();

// The window's own pixels, handed to the display as they are (on X11 through
// shared memory); false with the reason where the video driver has none or
// its pixels are not 32-bit with 8-bit channels.
bool OpenSurfacePresenter(SDL_Window* window, std::string* reason);
void PresentThroughSurface();
// Where it shows the picture and how, for the log.
std::string DescribeSurfacePicture();
// The next present hands over the whole window, bars too (after an expose).
void RepaintWholeSurface();
void CloseSurfacePresenter();

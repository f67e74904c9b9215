// Text in the 16-pixel font, rendered without smoothing and drawn through the
// draw state like any other shape.
#include "platform/drawing.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// Loads one 16-pixel font, renders each string to an unsmoothed glyph surface, and plots it pixel
// by pixel through RasterPixel, first an optional one-pixel edge and then the letters. The shared
// font pointer is set by OpenFont and cleared by CloseFont, so OpenFont must come first: without a
// font, DrawString returns -1.
static TTF_Font* font = nullptr;

bool OpenFont()
{
    // The font library is started only when it is not already running; a nonzero TTF_Init means
    // failure.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        AppLog(std::string("InitDrawing: cannot start the font library: ") + TTF_GetError());
        return false;
    }
    font = TTF_OpenFont(SHMUP_FONT_FILE, 16);
    if (!font) {
        AppLog(std::string("InitDrawing: cannot open the font ") + SHMUP_FONT_FILE + ": " +
               TTF_GetError());
        return false;
    }
    return true;
}

void CloseFont()
{
    if (font) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    // Safe to call after a failed OpenFont: each step checks what was actually opened.
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor)
{
    // Capture comes before every check, so calls with no font or no text are still recorded, a
    // null text as "".
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawString,
                     .x = x,
                     .y = y,
                     .color = color,
                     .edgeColor = edgeColor,
                     .text = text ? text : ""});
    }
    if (!font || !text || !*text) {
        return -1;
    }
    if (drawingSkipped) {
        return 0;
    }
    SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font, text, SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        return -1;
    }
    // A solid render is 8-bit: index 0 the background, anything else ink.
    SDL_LockSurface(glyphs);
    const int w = glyphs->w;
    const int h = glyphs->h;
    // Outside the surface counts as background, which lets the edge pass probe one pixel past each
    // side.
    auto inked = [&](int gx, int gy) {
        if (gx < 0 || gy < 0 || gx >= w || gy >= h) {
            return false;
        }
        return static_cast<const uint8_t*>(glyphs->pixels)[gy * glyphs->pitch + gx] != 0;
    };
    if (edgeColor != 0) {
        // One pixel of edge around the letters, each edge pixel drawn once.
        for (int gy = -1; gy <= h; ++gy) {
            // An uninked pixel with any inked neighbour of its eight is edge; a lone inked pixel
            // gets eight.
            for (int gx = -1; gx <= w; ++gx) {
                if (inked(gx, gy)) {
                    continue;
                }
                bool edge = false;
                for (int ny = -1; ny <= 1 && !edge; ++ny) {
                    for (int nx = -1; nx <= 1 && !edge; ++nx) {
                        edge = inked(gx + nx, gy + ny);
                    }
                }
                if (edge) {
                    RasterPixel(x + gx, y + gy, uint16_t(edgeColor));
                }
            }
        }
    }
    // Ink never lands on edge pixels, since those skip inked ones; colors keep only their low 16
    // bits.
    for (int gy = 0; gy < h; ++gy) {
        for (int gx = 0; gx < w; ++gx) {
            if (inked(gx, gy)) {
                RasterPixel(x + gx, y + gy, uint16_t(color));
            }
        }
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
    return 0;
}

// The back buffer, the draw state and the shape operations of the platform.
#include "platform/drawing.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <cstring>

// RGB565 pixels, one 16-bit value each, stored row by row.
uint16_t backBuffer[640 * 480];
bool drawingSkipped = false;
DrawState drawState;

bool InitDrawing()
{
    EndDrawing(); // a second start begins from nothing
    // Blend mode, opacity and brightness go back to DrawState's defaults.
    ResetDrawState();
    std::memset(backBuffer, 0, sizeof backBuffer);
    // The result is only whether the font opened.
    return OpenFont();
}

void EndDrawing()
{
    FreePictures();
    CloseFont();
}

void ResetDrawState()
{
    drawState = DrawState{};
}

unsigned int MakeColor(int r, int g, int b)
{
    // Each channel is clamped to 0..255 and then keeps only its top bits: MakeColor(255, 128, 0)
    // gives 31<<11 | 32<<5 | 0 = 0xFC00.
    auto clamp = [](int v) { return unsigned(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return (clamp(r) >> 3) << 11 | (clamp(g) >> 2) << 5 | (clamp(b) >> 3);
}

int ClearScreen()
{
    // The call is logged even when drawing is skipped, so the draw log still sees every operation.
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::ClearScreen});
    }
    if (!drawingSkipped) {
        std::memset(backBuffer, 0, sizeof backBuffer);
    }
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawLine, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .color = color});
    }
    if (!drawingSkipped) {
        // The color is cut to 16 bits, the width MakeColor produces.
        RasterLine(x1, y1, x2, y2, uint16_t(color));
    }
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawBox,
                     .x = x1,
                     .y = y1,
                     .x2 = x2,
                     .y2 = y2,
                     .color = color,
                     .fill = fillFlag});
    }
    if (!drawingSkipped) {
        // Any nonzero fillFlag fills.
        RasterBox(x1, y1, x2, y2, uint16_t(color), fillFlag != 0);
    }
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned int color, int fillFlag)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawCircle,
                     .x = x,
                     .y = y,
                     .radius = r,
                     .color = color,
                     .fill = fillFlag});
    }
    if (!drawingSkipped) {
        RasterCircle(x, y, r, uint16_t(color), fillFlag != 0);
    }
    return 0;
}

int DrawPixel(int x, int y, unsigned int color)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawPixel, .x = x, .y = y, .color = color});
    }
    if (!drawingSkipped) {
        RasterPixel(x, y, uint16_t(color));
    }
    return 0;
}

int SetBlendMode(int mode, int param)
{
    // Only stored: nothing is drawn here, but CaptureDraw copies these values into each logged
    // call.
    drawState.blendMode = mode;
    drawState.opacity = param;
    return 0;
}

int SetDrawBrightness(int red, int green, int blue)
{
    // Kept like the blend mode, for later drawing and the draw log.
    drawState.red = red;
    drawState.green = green;
    drawState.blue = blue;
    return 0;
}

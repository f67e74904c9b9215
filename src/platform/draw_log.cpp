// The draw log: every drawing call kept with its arguments and the draw
// state in force, for tests and the headless runner.
#include "platform/drawing.h"

#include <iterator>
#include <utility>

bool drawCaptureOn = false;

namespace {

std::vector<DrawCall> capturedCalls;

} // namespace

const char* DrawOpName(DrawOp op)
{
    static const char* const names[] = {
        "ClearScreen", "DrawGraph", "DrawMirrorGraph", "DrawExtendGraph", "DrawRotaGraph",
        "DrawLine",    "DrawBox",   "DrawCircle",      "DrawPixel",       "DrawString",
    };
    static_assert(std::size(names) == static_cast<size_t>(DrawOp::DrawString) + 1);
    const auto index = static_cast<size_t>(op);
    return index < std::size(names) ? names[index] : "?";
}

void StartDrawCapture()
{
    capturedCalls.clear();
    drawCaptureOn = true;
}

void StopDrawCapture()
{
    drawCaptureOn = false;
    capturedCalls.clear();
}

std::vector<DrawCall> TakeDrawCalls()
{
    return std::exchange(capturedCalls, {});
}

void CaptureDraw(DrawCall call, int graph)
{
    call.picture = PictureName(graph);
    call.blendMode = drawState.blendMode;
    call.opacity = drawState.opacity;
    call.red = drawState.red;
    call.green = drawState.green;
    call.blue = drawState.blue;
    capturedCalls.push_back(std::move(call));
}

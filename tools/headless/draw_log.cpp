// The draw log: one JSON object per frame with its drawing calls in painting
// order, each with the arguments the operation takes and the draw state in
// force.
#include "headless/json.h"
#include "headless/runner.h"

namespace {

// Writes two integer fields into the object already open in j, x's key first.
void Point(Json& j, const char* x, int xValue, const char* y, int yValue)
{
    j.Field(x, xValue);
    j.Field(y, yValue);
}

// Each call becomes one object: op and picture first, then only the arguments its operation takes,
// then the draw state every call carries.
void PutCall(Json& j, const DrawCall& c)
{
    j.Open('{');
    j.Key("op");
    j.String(DrawOpName(c.op));
    j.Key("picture");
    j.String(c.picture);
    switch (c.op) {
    // A clear has no arguments, so its object holds only op, picture and the shared draw state.
    case DrawOp::ClearScreen:
        break;
    case DrawOp::DrawGraph:
    case DrawOp::DrawMirrorGraph:
        Point(j, "x", c.x, "y", c.y);
        j.Field("trans", c.transFlag);
        break;
    case DrawOp::DrawExtendGraph:
        Point(j, "x1", c.x, "y1", c.y);
        Point(j, "x2", c.x2, "y2", c.y2);
        j.Field("trans", c.transFlag);
        break;
    case DrawOp::DrawRotaGraph:
        Point(j, "x", c.x, "y", c.y);
        j.Key("scale");
        j.Double(c.scale);
        j.Key("angle");
        j.Double(c.angle);
        j.Field("trans", c.transFlag);
        j.Field("turn", c.turnFlag);
        break;
    case DrawOp::DrawLine:
    case DrawOp::DrawBox:
        Point(j, "x1", c.x, "y1", c.y);
        Point(j, "x2", c.x2, "y2", c.y2);
        j.Field("color", c.color);
        // Lines and boxes share two corners and a color; only a box writes its fill flag.
        if (c.op == DrawOp::DrawBox) {
            j.Field("fill", c.fill);
        }
        break;
    case DrawOp::DrawCircle:
        Point(j, "x", c.x, "y", c.y);
        j.Field("r", c.radius);
        j.Field("color", c.color);
        j.Field("fill", c.fill);
        break;
    case DrawOp::DrawPixel:
        Point(j, "x", c.x, "y", c.y);
        j.Field("color", c.color);
        break;
    case DrawOp::DrawString:
        Point(j, "x", c.x, "y", c.y);
        j.Key("text");
        j.String(c.text);
        j.Field("color", c.color);
        j.Field("edge", c.edgeColor);
        break;
    }
    // These fields come after the switch, so every operation has them, a clear included.
    j.Field("blend", c.blendMode);
    j.Field("opacity", c.opacity);
    // The brightness is one array of three integers in the order red, green, blue.
    j.Key("bright");
    j.Open('[');
    j.Int(c.red);
    j.Int(c.green);
    j.Int(c.blue);
    j.Close(']');
    j.Close('}');
}

} // namespace

// An empty calls list still gives the frame's object, with an empty draws array.
std::string DrawLogLine(int frame, const std::vector<DrawCall>& calls)
{
    Json j;
    j.Open('{');
    j.Field("frame", frame);
    j.Key("draws");
    j.Open('[');
    for (const DrawCall& call : calls) {
        PutCall(j, call);
    }
    j.Close(']');
    j.Close('}');
    return j.out;
}

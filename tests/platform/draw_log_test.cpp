#include "draw_fixture.h"

#include "platform/headless.h"
#include "platform/raster.h"

#include <vector>

using DrawLogTest = DrawFixture;

namespace {

// The words of a call that tests compare, in one line.
std::string Describe(const DrawCall& c)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s %s (%d,%d)-(%d,%d) r%d x%g a%g c%04x e%04x f%d t%d m%d '%s' blend %d/%d "
                  "bright %d,%d,%d",
                  DrawOpName(c.op), c.picture.c_str(), c.x, c.y, c.x2, c.y2, c.radius, c.scale,
                  c.angle, c.color, c.edgeColor, c.fill, c.transFlag, c.turnFlag, c.text.c_str(),
                  c.blendMode, c.opacity, c.red, c.green, c.blue);
    return text;
}

} // namespace

// Every operation in painting order with its arguments as passed, the
// picture by its file name ("-" for none or a handle never given) and the
// draw state in force when it was called.
TEST_F(DrawLogTest, EveryCallInOrderWithTheStateInForce)
{
    const int picture = LoadRows({"RG", "BW"}, "bmp\\100_013.bmp");
    ASSERT_GE(picture, 0);
    StartDrawCapture();
    ClearScreen();
    DrawGraph(1, 2, picture, 1);
    SetBlendMode(BlendAlpha, 128);
    DrawMirrorGraph(-3, 4, 99, 0);
    DrawExtendGraph(5, 6, 70, 80, -1, 1);
    SetDrawBrightness(10, 20, 30);
    DrawRotaGraph(320, 240, 1.5, -0.25, picture, 1, 1);
    SetBlendMode(BlendNone, 0);
    DrawLine(9, 8, 7, 6, 0xF800);
    DrawBox(600, 400, 20, 30, 0x07E0, 1);
    DrawCircle(100, 110, -5, 0x001F, 0);
    DrawPixel(639, 479, 0xFFFF);
    SetDrawBrightness(255, 255, 255);
    DrawString(270, 390, "now loading.", 0x1234, 0x0001);
    const std::vector<DrawCall> calls = TakeDrawCalls();

    const std::vector<std::string> expected = {
        "ClearScreen - (0,0)-(0,0) r0 x0 a0 c0000 e0000 f0 t0 m0 '' blend 0/255 bright 255,255,255",
        "DrawGraph 100_013 (1,2)-(0,0) r0 x0 a0 c0000 e0000 f0 t1 m0 '' blend 0/255 "
        "bright 255,255,255",
        "DrawMirrorGraph - (-3,4)-(0,0) r0 x0 a0 c0000 e0000 f0 t0 m0 '' blend 1/128 "
        "bright 255,255,255",
        "DrawExtendGraph - (5,6)-(70,80) r0 x0 a0 c0000 e0000 f0 t1 m0 '' blend 1/128 "
        "bright 255,255,255",
        "DrawRotaGraph 100_013 (320,240)-(0,0) r0 x1.5 a-0.25 c0000 e0000 f0 t1 m1 '' blend 1/128 "
        "bright 10,20,30",
        "DrawLine - (9,8)-(7,6) r0 x0 a0 cf800 e0000 f0 t0 m0 '' blend 0/0 bright 10,20,30",
        "DrawBox - (600,400)-(20,30) r0 x0 a0 c07e0 e0000 f1 t0 m0 '' blend 0/0 bright 10,20,30",
        "DrawCircle - (100,110)-(0,0) r-5 x0 a0 c001f e0000 f0 t0 m0 '' blend 0/0 bright 10,20,30",
        "DrawPixel - (639,479)-(0,0) r0 x0 a0 cffff e0000 f0 t0 m0 '' blend 0/0 bright 10,20,30",
        "DrawString - (270,390)-(0,0) r0 x0 a0 c1234 e0001 f0 t0 m0 'now loading.' blend 0/0 "
        "bright 255,255,255",
    };
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); i++) {
        EXPECT_EQ(Describe(calls[i]), expected[i]) << "call " << i;
    }
    EXPECT_TRUE(TakeDrawCalls().empty()); // a take empties the log
    StopDrawCapture();
}

// Off, nothing is kept; stopping drops what was not taken.
TEST_F(DrawLogTest, NothingIsKeptWhileOff)
{
    DrawBox(0, 0, 10, 10, 0xFFFF, 1);
    EXPECT_TRUE(TakeDrawCalls().empty());
    StartDrawCapture();
    DrawPixel(1, 1, 0xFFFF);
    StopDrawCapture();
    DrawPixel(2, 2, 0xFFFF);
    EXPECT_TRUE(TakeDrawCalls().empty());
}

// Skipped drawing leaves every pixel as it was (the clear included) while the
// calls are logged and the draw state is set as ever; drawing comes back
// when the skip ends.
TEST_F(DrawLogTest, SkippedDrawingTouchesNoPixelButKeepsLogAndState)
{
    const int picture = LoadRows({"RG", "BW"});
    DrawPixel(0, 0, 0xF800);
    const std::vector<uint16_t> before = Screen();
    StartDrawCapture();
    HeadlessSkipDrawing(true);
    ClearScreen();
    SetBlendMode(BlendAlpha, 128);
    DrawBox(0, 0, 100, 100, 0xFFFF, 1);
    DrawLine(0, 5, 300, 5, 0xFFFF);
    DrawCircle(50, 50, 20, 0x07E0, 1);
    DrawPixel(3, 3, 0xFFFF);
    DrawGraph(10, 10, picture, 1);
    DrawMirrorGraph(20, 10, picture, 1);
    DrawExtendGraph(30, 30, 60, 60, picture, 1);
    DrawRotaGraph(80, 80, 2.0, 0.5, picture, 1, 0);
    DrawString(100, 100, "skipped", 0xFFFF, 0);
    EXPECT_EQ(DrawGraph(10, 10, -1, 1), -1) << "a missing picture still says so";
    HeadlessSkipDrawing(false);
    const std::vector<DrawCall> calls = TakeDrawCalls();
    StopDrawCapture();
    EXPECT_EQ(Screen(), before);
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[1].op, DrawOp::DrawBox);
    EXPECT_EQ(calls[1].opacity, 128);
    EXPECT_EQ(drawState.blendMode, BlendAlpha);
    DrawPixel(3, 3, 0xFFFF);
    EXPECT_NE(Screen(), before);
}

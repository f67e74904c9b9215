#include "common/asset_handles.h"
#include "common/effects.h"
#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/effect_passes.h"
#include "shell/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using shelltest::ScratchFolder;
using shelltest::WriteSolidBmp;

// One colour per picture, so the centre pixel tells which picture was drawn.
int PictureRed(int number)
{
    return 8 * number;
}

class EffectsTest : public ::testing::Test {
  protected:
    ScratchFolder folder;

    void SetUp() override
    {
        ZeroAllRecords();
        folder.Enter();
        SelectHeadlessBackend(true);
        ASSERT_EQ(InitLibrary(), 0);
        for (int k = 1; k <= 19; ++k) {
            std::string name = "32_" + std::to_string(k) + ".bmp";
            WriteSolidBmp(name, 10, 10, PictureRed(k), 0, 255);
            sprites32[k - 1] = LoadGraphFile(name.c_str());
        }
        for (int k = 1; k <= 15; ++k) {
            std::string name = "B30_" + std::to_string(k) + ".bmp";
            WriteSolidBmp(name, 10, 10, PictureRed(k), 255, 0);
            burstFrames[k - 1] = LoadGraphFile(name.c_str());
        }
        WriteSolidBmp("55_001.bmp", 10, 10, 255, 255, 255);
        sprites55[0] = LoadGraphFile("55_001.bmp");
        ASSERT_GE(sprites55[0], 0);
        ClearScreen();
    }

    void TearDown() override
    {
        EndLibrary();
        folder.Leave();
    }

    static uint16_t Pixel(int x, int y) { return BackBufferPixels()[y * ScreenWidth + x]; }

    static int LitPixels()
    {
        int lit = 0;
        for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
            lit += BackBufferPixels()[i] != 0;
        }
        return lit;
    }

    // One frame of the loop as far as effects go: pass A, then pass B; returns
    // the centre pixel pass A left.
    static uint16_t RunFrame(int x, int y)
    {
        ClearScreen();
        DrawSpriteEffects();
        uint16_t drawn = Pixel(x, y);
        MoveEffects();
        return drawn;
    }
};

TEST_F(EffectsTest, SpawnWritesOnlyItsWords)
{
    Effect& slot = effects[0];
    slot.frame = 4;
    slot.slowTick = 2;
    SpawnEffect(10, 20, SparkBlue, 30, 1, -1, 3);
    EXPECT_EQ(slot.active, 1);
    EXPECT_EQ(slot.x, 10);
    EXPECT_EQ(slot.y, 20);
    EXPECT_EQ(slot.kind, SparkBlue);
    EXPECT_EQ(slot.life, 30);
    EXPECT_EQ(slot.dx, 1);
    EXPECT_EQ(slot.dy, -1);
    EXPECT_EQ(slot.frame, 4); // a spark keeps the slot's flicker phase
    EXPECT_EQ(slot.slowTick, 2);

    effects[1].frame = 4;
    effects[1].slowTick = 2;
    SpawnEffect(0, 0, PuffRound, 35, 0, 0, -2);
    EXPECT_EQ(effects[1].frame, -2);
    EXPECT_EQ(effects[1].slowTick, 2);
}

TEST_F(EffectsTest, TwoHundredFiftySecondEffectIsDroppedAndOnlyActiveOneIsLive)
{
    for (int i = 0; i < EffectCount; ++i) {
        SpawnEffect(i, 0, SparkWhite, 100, 0, 0);
    }
    SpawnEffect(999, 999, SparkYellow, 1, 0, 0);
    for (int i = 0; i < EffectCount; ++i) {
        EXPECT_EQ(effects[i].x, i);
        EXPECT_EQ(effects[i].kind, SparkWhite);
    }
    // A slot whose in-use word is neither 0 nor 1 is not free, and the passes skip it.
    effects[3].active = 2;
    effects[7].active = 0;
    SpawnEffect(5, 5, SparkOrange, 10, 0, 0);
    EXPECT_EQ(effects[7].kind, SparkOrange);
    DrawSpriteEffects();
    MoveEffects();
    EXPECT_EQ(effects[3].life, 100);
    EXPECT_EQ(effects[4].life, 98);
}

TEST_F(EffectsTest, PicturePuffsPlayTheirSequences)
{
    struct Case {
        int kind;
        int startFrame;
        std::vector<int> pictures; // set numbers shown in order, then the effect ends
        bool burst;
    };
    const Case cases[] = {
        {PuffSmall, 7, {11, 12, 12}, false},
        {PuffSmall, 0, {8, 8, 9, 9, 10, 10, 11, 11, 12, 12}, false},
        {PuffBurst, 0, {1, 3, 5, 7, 9, 11, 13, 15}, true},
        {PuffBurst, 13, {14}, true},
        {PuffRound, -2, {19, 19, 19, 19}, false},
        {PuffRoundTurned, -2, {19, 19, 19, 19}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from " << c.startFrame);
        ZeroAllRecords();
        SpawnEffect(200, 150, c.kind, 35, 0, 0, c.startFrame);
        for (int picture : c.pictures) {
            ASSERT_EQ(effects[0].active, 1);
            int g = c.burst ? 255 : 0;
            int b = c.burst ? 0 : 255;
            EXPECT_EQ(RunFrame(200, 150), MakeColor(PictureRed(picture), g, b));
            if (c.kind == PuffSmall || c.kind == PuffBurst) {
                EXPECT_EQ(LitPixels(), 10 * 10); // at its own size, centred
                EXPECT_NE(Pixel(195, 145), 0);
                EXPECT_NE(Pixel(204, 154), 0);
            }
        }
        EXPECT_EQ(effects[0].active, 0);
        // Two lives a frame, but only pass A's in the frame it ended.
        EXPECT_EQ(effects[0].life, 36 - 2 * static_cast<int>(c.pictures.size()));
        EXPECT_EQ(RunFrame(200, 150), 0);
    }
}

// 32_019 made wide and flat here: the round puff shows it at 0.8 of its size,
// the turned one stands it on end.
TEST_F(EffectsTest, RoundPuffsAreScaledAndTurned)
{
    WriteSolidBmp("flat.bmp", 20, 6, 255, 255, 255);
    sprites32[18] = LoadGraphFile("flat.bmp");
    struct Case {
        int kind;
        bool upright;
    };
    for (const Case& c : {Case{PuffRound, false}, Case{PuffRoundTurned, true}}) {
        SCOPED_TRACE(c.kind);
        ZeroAllRecords();
        ClearScreen();
        SpawnEffect(200, 150, c.kind, 35, 0, 0, -2);
        DrawSpriteEffects();
        int left = ScreenWidth, right = -1, top = ScreenHeight, bottom = -1;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                if (Pixel(x, y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        int longSide = c.upright ? bottom - top + 1 : right - left + 1;
        int shortSide = c.upright ? right - left + 1 : bottom - top + 1;
        EXPECT_GE(longSide, 15);
        EXPECT_LE(longSide, 17);
        EXPECT_GE(shortSide, 4);
        EXPECT_LE(shortSide, 6);
        EXPECT_LT(LitPixels(), 20 * 6);
    }
}

TEST_F(EffectsTest, PuffFrameOutsideItsSetDrawsNothing)
{
    SpawnEffect(200, 150, PuffSmall, 35, 0, 0, -20);
    ClearScreen();
    DrawSpriteEffects();
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(effects[0].frame, -19);
}

// Spawned with life 6 in the scene step, a trail has 5 after that frame's pass
// B and then fades in over three frames at opacities 120, 80 and 40.
TEST_F(EffectsTest, GlowTrailFadesOut)
{
    SpawnEffect(300, 200, GlowTrail, 6, 0, 0);
    MoveEffects();
    EXPECT_EQ(effects[0].life, 5);
    for (int opacity : {120, 80, 40}) {
        SCOPED_TRACE(opacity);
        uint16_t drawn = RunFrame(300, 200);
        // White over black, per channel of the 16-bit pixel.
        int red = drawn >> 11;
        int green = (drawn >> 5) & 63;
        int blue = drawn & 31;
        EXPECT_NEAR(red, 31 * opacity / 255, 1);
        EXPECT_NEAR(green, 63 * opacity / 255, 1);
        EXPECT_NEAR(blue, 31 * opacity / 255, 1);
        EXPECT_GT(green, 0);
    }
    EXPECT_EQ(effects[0].active, 0);
    EXPECT_EQ(RunFrame(300, 200), 0);
    // The blend mode is back to opaque for later drawing.
    DrawPixel(0, 0, MakeColor(255, 255, 255));
    EXPECT_EQ(Pixel(0, 0), MakeColor(255, 255, 255));
}

TEST_F(EffectsTest, LiveEffectLosesTwoLifePerFrameAndEndsBelowZero)
{
    SpawnEffect(50, 50, SparkWhite, 3, 0, 0);
    SpawnEffect(60, 60, 7, 4, 2, 0); // an undrawn kind still moves, flickers and ages
    RunFrame(0, 0);
    EXPECT_EQ(effects[0].life, 1);
    EXPECT_EQ(effects[1].life, 2);
    EXPECT_EQ(effects[1].x, 62);
    EXPECT_EQ(effects[1].frame, 1);
    RunFrame(0, 0);
    EXPECT_EQ(effects[0].active, 0);
    EXPECT_EQ(effects[0].life, -1);
    EXPECT_EQ(effects[1].active, 1);
    EXPECT_EQ(effects[1].life, 0);
    RunFrame(0, 0);
    EXPECT_EQ(effects[1].active, 0);
}

TEST_F(EffectsTest, SparkFlickersBetweenPlusAndCross)
{
    struct Case {
        int kind;
        int slotFrame; // the frame the slot held; pass B adds 1 before drawing
        bool plus;
        int centre[3];
        int side[3];
    };
    const Case cases[] = {
        {SparkWhite, 2, true, {255, 255, 255}, {170, 170, 170}},
        {SparkWhite, 1, false, {255, 255, 255}, {170, 170, 170}},
        {SparkYellow, 4, true, {255, 255, 0}, {120, 120, 0}},
        {SparkBlue, 5, false, {0, 80, 255}, {0, 60, 120}},
        {SparkOrange, 3, true, {255, 120, 0}, {120, 60, 0}},
    };
    const int plus[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const int cross[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " slot frame " << c.slotFrame);
        ZeroAllRecords();
        ClearScreen();
        effects[0].frame = c.slotFrame;
        SpawnEffect(100, 100, c.kind, 10, 0, 0);
        MoveEffects();
        unsigned centre = MakeColor(c.centre[0], c.centre[1], c.centre[2]);
        unsigned side = MakeColor(c.side[0], c.side[1], c.side[2]);
        EXPECT_EQ(Pixel(100, 100), centre);
        for (const auto& d : plus) {
            EXPECT_EQ(Pixel(100 + d[0], 100 + d[1]), c.plus ? side : 0u);
        }
        for (const auto& d : cross) {
            EXPECT_EQ(Pixel(100 + d[0], 100 + d[1]), c.plus ? 0u : side);
        }
        EXPECT_EQ(LitPixels(), 5);
    }
}

TEST_F(EffectsTest, SparkSlowsEveryFourthFrameFromItsSlotsPhase)
{
    SpawnEffect(100, 100, SparkWhite, 100, 5, -1);
    const int xs[] = {105, 110, 115, 119, 123, 127, 131, 134};
    const int ys[] = {99, 98, 97, 97, 97, 97, 97, 97};
    for (int i = 0; i < 8; ++i) {
        MoveEffects();
        EXPECT_EQ(effects[0].x, xs[i]) << "frame " << i + 1;
        EXPECT_EQ(effects[0].y, ys[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(effects[0].slowTick, 0);
    EXPECT_EQ(effects[0].frame, 2); // 0..5 and round again

    // The next spark in this slot carries on the old phase: it slows at once.
    effects[0].active = 0;
    effects[0].slowTick = 3;
    SpawnEffect(100, 100, SparkWhite, 100, -2, 0);
    MoveEffects();
    EXPECT_EQ(effects[0].dx, -1);
    EXPECT_EQ(effects[0].x, 99);
}

} // namespace

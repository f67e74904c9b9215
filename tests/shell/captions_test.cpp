/*
 * Tests for the caption slots: SpawnCaption claims the lowest slot whose life is 0, and each
 * UpdateCaptions call draws every live caption into the back buffer and ages it. The fixture
 * zeroes the records, enters a scratch folder, starts the headless library and loads one red
 * picture into both s1_logo and IT_opt. Tests read what was drawn as the bounding box of non-zero
 * pixels, so ClearScreen must come before each UpdateCaptions call or older frames would widen the
 * box.
 */
#include "common/asset_handles.h"
#include "common/captions.h"
#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/caption_pass.h"
#include "shell/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using shelltest::ScratchFolder;
using shelltest::WriteSolidBmp;

class CaptionsTest : public ::testing::Test {
  protected:
    ScratchFolder folder;

    void SetUp() override
    {
        ZeroAllRecords();
        folder.Enter();
        SelectHeadlessBackend(true);
        ASSERT_EQ(InitLibrary(), 0);
        // One 8 x 8 red picture serves both the stage 1 and option kinds; only s1_logo's load is
        // checked.
        WriteSolidBmp("red.bmp", 8, 8, 255, 0, 0);
        s1_logo = LoadGraphFile("red.bmp");
        IT_opt = LoadGraphFile("red.bmp");
        ASSERT_GE(s1_logo, 0);
        ClearScreen();
    }

    void TearDown() override
    {
        // These handles are globals, so they are set back to -1 before the library ends; later
        // tests then start from -1.
        s1_logo = -1;
        IT_opt = -1;
        EndLibrary();
        folder.Leave();
    }

    // Row-major read of the back buffer with no bounds check, so x and y must lie on screen.
    static uint16_t Pixel(int x, int y) { return BackBufferPixels()[y * ScreenWidth + x]; }

    // The drawn rows and columns, as the bounding box of lit pixels.
    struct Box {
        // Starts inverted, so with no lit pixel right stays -1; the tests use right == -1 to mean
        // nothing was drawn.
        int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
    };
    static Box LitBox()
    {
        Box box;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                if (Pixel(x, y) != 0) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }
};

// A stage name lives 180 frames: it stands at half height 26, then closes by
// 2 a frame over its last 15 frames, and the slot is free after the 180th.
TEST_F(CaptionsTest, OpensStandsAndCloses)
{
    // Life 180, half height 26, closing 2 a frame. Closing starts once life drops below 15: at
    // frame 170, life 10 and 26 - 2 * 5 = 16. The box spans rows 220 - h to 219 + h.
    SpawnCaption(CaptionStage1, 180, 26, 2);
    struct Step {
        int frame;
        int life;
        int halfHeight;
    };
    const Step steps[] = {
        {1, 179, 26}, {165, 15, 26}, {166, 14, 24}, {170, 10, 16},
        {177, 3, 2},  {178, 2, 0},   {180, 0, 0},
    };
    int frame = 0;
    for (const Step& step : steps) {
        // Frames add up across steps; each step runs only the frames since the previous one.
        while (frame < step.frame) {
            ClearScreen();
            UpdateCaptions();
            ++frame;
        }
        SCOPED_TRACE(step.frame);
        EXPECT_EQ(captions[0].life, step.life);
        EXPECT_EQ(captions[0].halfHeight, step.halfHeight);
        Box box = LitBox();
        if (step.halfHeight > 0) {
            EXPECT_EQ(box.left, 230);
            EXPECT_EQ(box.right, 420);
            EXPECT_EQ(box.top, 220 - step.halfHeight);
            EXPECT_EQ(box.bottom, 219 + step.halfHeight);
        } else {
            // Closed to nothing: an empty rectangle until the life ends.
            EXPECT_EQ(box.right, -1);
        }
    }
    // Once life is 0 the slot is neither aged below 0 nor drawn.
    ClearScreen();
    UpdateCaptions();
    EXPECT_EQ(captions[0].life, 0);
    EXPECT_EQ(LitBox().right, -1);
}

// Each kind's own picture, stretched into its own rectangle: fixed about its
// line, or about the caption's point for the item notices and the last life.
TEST_F(CaptionsTest, EveryKindDrawsItsPictureIntoItsRectangle)
{
    struct Case {
        int kind;
        int* picture;
        int left, right; // the rectangle's x1, x2 (x2 excluded)
        int centreY;
    };
    const int x = 320;
    const int y = 300;
    // right is exclusive, so the last lit column is right - 1. With half height 10, rows run from
    // centreY - 10 to centreY + 9.
    const Case cases[] = {
        {CaptionStage1, &s1_logo, 230, 421, 220},
        {CaptionStage2, &s2_logo, 230, 421, 220},
        {CaptionStage3, &s3_logo, 230, 409, 220},
        {CaptionWarningBehind, &warn2, 10, 145, 240},
        {CaptionBossWarning, &warn, 215, 428, 220},
        {CaptionOption, &IT_opt, x - 49, x + 49, y},
        {CaptionExtraLife, &IT_shi, x - 38, x + 38, y},
        {CaptionBonus, &IT_3000, x - 45, x + 45, y},
        {CaptionLastLife, &G_pow, x - 73, x + 73, y},
        {CaptionStageClear, &stageclear, 192, 448, 220},
        {CaptionComplete, &complete, 107, 533, 220},
        {CaptionClearBonus, &clearbonus, 192, 448, 350},
        {CaptionTitle, &tit_0, 50, 590, 146},
        {CaptionTitleLine1, &stfo_0, 140, 502, 256},
        {CaptionTitleLine2, &stfo_1, 200, 417, 301},
        {CaptionTitleLine3, &stfo_2, 165, 466, 383},
        {CaptionGameOver, &gover, 191, 449, 222},
    };
    // A picture of its own colour for every kind, so a swapped picture shows.
    int n = 0;
    // Each kind gets its own colour: red rises by 10 and green falls by 10 per case, so no two
    // kinds share a colour.
    for (const Case& c : cases) {
        std::string name = "kind" + std::to_string(c.kind) + ".bmp";
        WriteSolidBmp(name, 8, 8, 40 + 10 * n, 255 - 10 * n, 100);
        *c.picture = LoadGraphFile(name.c_str());
        ++n;
    }
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Cleared for each kind, so the caption lands in slot 0 on an empty screen.
        ZeroAllRecords();
        ClearScreen();
        SpawnCaption(c.kind, 50, 10, 1, x, y);
        UpdateCaptions();
        Box box = LitBox();
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.right, c.right - 1);
        EXPECT_EQ(box.top, c.centreY - 10);
        EXPECT_EQ(box.bottom, c.centreY + 9);
        // The pixel at the left edge must carry this kind's colour; a picture from another kind
        // would fail here.
        EXPECT_EQ(Pixel(c.left, c.centreY), MakeColor(40 + 10 * n, 255 - 10 * n, 100));
        ++n;
    }
    for (const Case& c : cases) {
        *c.picture = -1;
    }
}

TEST_F(CaptionsTest, ItemNoticeFollowsItsPointOthersKeepTheSlotsPoint)
{
    // Slot 0 is busy, so the stage caption takes slot 1 and leaves its preset point (7, 9) alone,
    // although (300, 300) was passed.
    captions[1].x = 7;
    captions[1].y = 9;
    captions[0].life = 5; // slot 0 busy
    SpawnCaption(CaptionStage1, 10, 5, 1, 300, 300);
    EXPECT_EQ(captions[1].kind, CaptionStage1);
    EXPECT_EQ(captions[1].x, 7);
    EXPECT_EQ(captions[1].y, 9);

    captions[0].life = 0;
    captions[1].life = 0;
    // The option notice at (300, 200) with half height 17 fills columns 251 to 348 (300 ± 49,
    // right excluded) and rows 183 to 216.
    SpawnCaption(CaptionOption, 50, 17, 1, 300, 200);
    EXPECT_EQ(captions[0].x, 300);
    EXPECT_EQ(captions[0].y, 200);
    EXPECT_EQ(captions[0].closeSpeed, 1);
    UpdateCaptions();
    Box box = LitBox();
    EXPECT_EQ(box.left, 251);
    EXPECT_EQ(box.right, 348);
    EXPECT_EQ(box.top, 183);
    EXPECT_EQ(box.bottom, 216);
}

TEST_F(CaptionsTest, UnknownKindDrawsNothingButRunsDown)
{
    // Kinds with no picture draw nothing, yet life 3 still reaches 0 after three updates.
    const int kinds[] = {12, 89, 95, -1};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        ZeroAllRecords();
        ClearScreen();
        SpawnCaption(kind, 3, 20, 1, 300, 200);
        for (int i = 0; i < 3; ++i) {
            UpdateCaptions();
        }
        EXPECT_EQ(captions[0].life, 0);
        EXPECT_EQ(LitBox().right, -1);
    }
}

TEST_F(CaptionsTest, FortyFirstCaptionIsDroppedAndAFreedSlotIsReusedLowestFirst)
{
    // Every slot is filled with lives 100 + i; the extra spawn finds no free slot and changes
    // nothing.
    for (int i = 0; i < CaptionCount; ++i) {
        SpawnCaption(CaptionStage1, 100 + i, 26, 2);
    }
    SpawnCaption(CaptionStage2, 999, 1, 1);
    for (int i = 0; i < CaptionCount; ++i) {
        EXPECT_EQ(captions[i].life, 100 + i);
        EXPECT_EQ(captions[i].kind, CaptionStage1);
    }
    // Freeing slots 30 and 5 shows that the next spawn takes the lower one.
    captions[30].life = 0;
    captions[5].life = 0;
    SpawnCaption(CaptionStage2, 7, 1, 1);
    EXPECT_EQ(captions[5].kind, CaptionStage2);
    EXPECT_EQ(captions[30].kind, CaptionStage1);
}

TEST_F(CaptionsTest, HalfHeightStopsAtZero)
{
    // Life 15 starts closing at once: 5 - 3 = 2, then 2 - 3 is held at 0. On the third update life
    // is 12 and nothing is drawn.
    SpawnCaption(CaptionStage1, 15, 5, 3);
    UpdateCaptions();
    EXPECT_EQ(captions[0].halfHeight, 2);
    UpdateCaptions();
    EXPECT_EQ(captions[0].halfHeight, 0);
    ClearScreen();
    UpdateCaptions();
    EXPECT_EQ(captions[0].halfHeight, 0);
    EXPECT_EQ(captions[0].life, 12);
    EXPECT_EQ(LitBox().right, -1);
}

} // namespace

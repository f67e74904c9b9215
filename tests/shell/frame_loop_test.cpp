#include "common/asset_handles.h"
#include "common/captions.h"
#include "common/effects.h"
#include "shell/frame_loop.h"
#include "shell/headless_fixture.h"

using FrameLoopTest = HeadlessTest;

// Escape ends the loop before anything is drawn: the back buffer keeps the
// last frame and the requests stay unserved.
TEST_F(FrameLoopTest, EscapeEndsTheLoopBeforeDrawing)
{
    HeadlessSetQuitFrame(1);
    FlipScreen(); // the loading screen: frame 1 begins
    DrawBox(0, 0, 10, 10, MakeColor(255, 255, 255), 1);
    gameState.musicRequest = MusicTitle;
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_EQ(Pixel(0, 0), MakeColor(255, 255, 255));
    EXPECT_EQ(gameState.musicRequest, MusicTitle);
    EXPECT_EQ(gameState.scrollDivider, 0);
    EXPECT_TRUE(HeadlessTakeAudioLog().empty());
    HeadlessSetQuitFrame(0);
}

// A frame clears, scrolls, serves the requests, moves the deadline on by one
// frame step and flips once.
TEST_F(FrameLoopTest, OneFrameServesRequestsAndFlips)
{
    FlipScreen();
    DrawBox(0, 0, 10, 10, MakeColor(255, 255, 255), 1);
    gameState.stage = 1;
    gameState.scene = 50; // no scene: only the loop's own sections run
    inputMode = InputLive;
    gameState.musicRequest = MusicStage1;
    gameState.soundRequest = 30;
    nextFrameTime = GetMicrosecondCount(0);
    const int64_t deadline = nextFrameTime;
    const int flips = HeadlessFrame();
    EXPECT_EQ(RunFrame(), 1);
    EXPECT_EQ(HeadlessFrame(), flips + 1);
    EXPECT_EQ(nextFrameTime, deadline + FrameMicroseconds);
    EXPECT_EQ(Pixel(0, 0), 0);
    EXPECT_EQ(gameState.scrollDivider, 1);
    EXPECT_EQ(gameState.musicRequest, 0);
    EXPECT_EQ(gameState.soundRequest, 0);
    EXPECT_EQ(HeadlessTakeAudioLog(),
              (std::vector<std::string>{"stopmusic", "playmusic mid/QX01STD.mid"}));
}

// The deadline moves by a fixed step, not from the clock: a frame a little
// late is made up by the following ones. Past the limit (the process was
// stopped) the next frame is a full step from the clock instead, not a burst.
TEST_F(FrameLoopTest, LateFramesAreMadeUpUpToTheLimit)
{
    struct Case {
        const char* what;
        int64_t late;
        bool madeUp;
    };
    const Case cases[] = {
        {"on time", 0, true},
        {"30 ms late", 30000, true},
        // The pacing's read comes a microsecond after the deadline's.
        {"at the limit", MaxFrameLateMicroseconds - 1, true},
        {"just past the limit", MaxFrameLateMicroseconds, false},
        {"stopped for 4 s", 4000000, false},
    };
    FlipScreen();
    for (const Case& c : cases) {
        nextFrameTime = GetMicrosecondCount(0);
        const int64_t deadline = nextFrameTime;
        HeadlessMoveClock(c.late);
        PaceFrame();
        PaceFrame();
        if (c.madeUp) {
            EXPECT_EQ(nextFrameTime, deadline + 2 * FrameMicroseconds) << c.what;
        } else {
            // A step from the clock's reading, which is a read past the jump,
            // then the fixed step again.
            const int64_t restart = deadline + c.late;
            EXPECT_GE(nextFrameTime, restart + 2 * FrameMicroseconds) << c.what;
            EXPECT_LT(nextFrameTime, restart + 2 * FrameMicroseconds + 10) << c.what;
        }
    }
}

// The painting order of a frame: background, HUD, picture effects, the scene,
// captions, sparks; the scene sees this frame's pad word, and the sound it asks
// for is heard in the same frame.
TEST_F(FrameLoopTest, SectionsRunInTheirOrder)
{
    for (int& handle : digitFont) {
        handle = -1;
    }
    shi = sco_1 = tit_1 = stfo_3 = nearLayers[0] = -1;
    farLayers[0] = Picture("far.bmp", 640, 480, 0, 0, 200);
    sco_0 = Picture("sco_0.bmp", 40, 5, 200, 0, 0);
    sprites32[7] = Picture("32_008.bmp", 10, 10, 0, 200, 0);
    s1_logo = Picture("s1_logo.bmp", 8, 8, 200, 0, 200);
    soundEffects[SoundGameStart - 1] = Sound("se02.wav");
    HeadlessTakeAudioLog();

    gameState.stage = 1;
    gameState.scene = SceneTitle; // layout 1: white boxes over (25, 35)-(615, 200)
    titleVariant = 1;
    inputMode = InputLive;
    SpawnEffect(100, 100, PuffSmall, 35, 0, 0, 0); // under the upper white box
    SpawnCaption(CaptionStage1, 180, 26, 2);       // y 194..245, over that box's bottom
    SpawnEffect(300, 230, SparkWhite, 10, 0, 0);   // on the caption
    HeadlessSetPadWords({PadButton2});
    FlipScreen();
    nextFrameTime = GetMicrosecondCount(0);
    ASSERT_EQ(RunFrame(), 1);

    EXPECT_NE(Pixel(1, 0), Pixel(1, 10)); // the HUD panel over the background
    EXPECT_EQ(Pixel(100, 100), MakeColor(255, 255, 255));
    EXPECT_EQ(Pixel(300, 196), MakeColor(200, 0, 200));
    EXPECT_EQ(Pixel(300, 230), MakeColor(255, 255, 255));
    EXPECT_EQ(Pixel(300, 240), MakeColor(200, 0, 200));
    EXPECT_EQ(gameState.scene, SceneGameStart);
    EXPECT_EQ(HeadlessTakeAudioLog(), (std::vector<std::string>{"play snd/se02.wav"}));
}

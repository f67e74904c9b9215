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

// The deadline moves by a fixed step, not from the clock: a late frame is made
// up by the following ones.
TEST_F(FrameLoopTest, DeadlineStepsFromTheLastDeadline)
{
    nextFrameTime = GetMicrosecondCount(0) - 5 * FrameMicroseconds;
    const int64_t deadline = nextFrameTime;
    PaceFrame();
    PaceFrame();
    EXPECT_EQ(nextFrameTime, deadline + 2 * FrameMicroseconds);
}

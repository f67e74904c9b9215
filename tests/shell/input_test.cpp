/*
 * Tests ReadInput in each input mode on the headless backend. Live mode copies the pad word into
 * padBits. Record mode also appends each word to replayBuffer until ReplayRecordLimit. Playback
 * feeds recorded words until the recording, the buffer or a live button ends it, then sends
 * gameState to the title. Each test scripts pad words with LivePad, then steps with ReadInput
 * followed by FlipScreen, so the headless pad list gives one word per frame. SetUp gives every
 * test zeroed records and a fresh zeroed replay buffer, so any word never written reads as 0.
 */
#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Fields a test does not set, such as replayLength and replayCursor, start at 0.
        ZeroAllRecords();
        // calloc zeroes the words, which lets the recording test see that the words past the limit
        // were never written.
        replayBuffer = static_cast<int32_t*>(std::calloc(ReplayCapacity, sizeof(int32_t)));
        // The headless backend must be chosen before InitLibrary, so that the pad and frame
        // counter are the scripted ones.
        SelectHeadlessBackend(true);
        ASSERT_EQ(InitLibrary(), 0);
    }

    void TearDown() override
    {
        EndLibrary();
        std::free(replayBuffer);
        replayBuffer = nullptr;
    }

    // Each word is the live pad of one frame, from the next frame on (the
    // headless pad list counts frames from the library's start).
    static void LivePad(const std::vector<int32_t>& words)
    {
        // Zeros cover the frames HeadlessFrame() has already counted, so the given words follow
        // them in the absolute frame list.
        std::vector<int32_t> all(HeadlessFrame(), 0);
        all.insert(all.end(), words.begin(), words.end());
        HeadlessSetPadWords(all);
        FlipScreen();
    }

    // One input step per live word.
    static std::vector<int32_t> RunFrames(int count)
    {
        std::vector<int32_t> seen;
        for (int i = 0; i < count; ++i) {
            // FlipScreen after each read moves to the next frame; without it every step would read
            // the same pad word.
            ReadInput();
            seen.push_back(padBits);
            FlipScreen();
        }
        return seen;
    }

    // This is the state every ended playback leaves: live mode, the title scene, buttonLatch at 1,
    // both timers and the score at 0, and rankingInserted cleared.
    static void ExpectPlaybackEnded()
    {
        EXPECT_EQ(inputMode, InputLive);
        EXPECT_EQ(gameState.scene, SceneToTitle);
        EXPECT_EQ(gameState.buttonLatch, 1);
        EXPECT_EQ(gameState.sceneTimer, 0);
        EXPECT_EQ(gameState.idleTimer, 0);
        EXPECT_EQ(gameState.score, 0);
        EXPECT_EQ(rankingInserted, 0);
    }
};

TEST_F(InputTest, LiveModeReadsThePadWithEveryBit)
{
    inputMode = InputLive;
    LivePad({0x21, 0x104});
    EXPECT_EQ(RunFrames(2), (std::vector<int32_t>{0x21, 0x104}));
    // Live mode stores nothing, so the length and the first buffer word stay 0.
    EXPECT_EQ(replayLength, 0);
    EXPECT_EQ(replayBuffer[0], 0);
}

TEST_F(InputTest, UnknownModeLeavesPadBits)
{
    // A mode that matches none of the three is ignored: padBits keeps its old value and the mode
    // is not reset.
    inputMode = 7;
    padBits = 0x55;
    LivePad({0x21});
    ReadInput();
    EXPECT_EQ(padBits, 0x55);
    EXPECT_EQ(inputMode, 7);
}

TEST_F(InputTest, RecordingAppendsAndStopsByItselfAt50940)
{
    inputMode = InputRecord;
    LivePad({3, 5});
    RunFrames(2);
    EXPECT_EQ(replayBuffer[0], 3);
    EXPECT_EQ(replayBuffer[1], 5);
    EXPECT_EQ(replayLength, 2);
    EXPECT_EQ(inputMode, InputRecord);

    // Two short of the limit, only 0x11 and 0x12 fit. By the third frame 0x13 is still read into
    // padBits but not stored, and the mode has fallen back to live.
    replayLength = ReplayRecordLimit - 2;
    LivePad({0x11, 0x12, 0x13});
    EXPECT_EQ(RunFrames(3), (std::vector<int32_t>{0x11, 0x12, 0x13}));
    EXPECT_EQ(replayBuffer[ReplayRecordLimit - 2], 0x11);
    EXPECT_EQ(replayBuffer[ReplayRecordLimit - 1], 0x12);
    EXPECT_EQ(replayBuffer[ReplayRecordLimit], 0); // the last 60 words stay unwritten
    EXPECT_EQ(replayLength, ReplayRecordLimit);
    EXPECT_EQ(inputMode, InputLive);
}

TEST_F(InputTest, RecordingWithALengthOutsideTheBufferWritesNothing)
{
    // A negative length and any length from the limit up are all refused the same way. The pad is
    // still read, the length is not touched and recording stops.
    for (int32_t length : {-1, ReplayRecordLimit, ReplayCapacity, 1 << 30}) {
        SCOPED_TRACE(length);
        inputMode = InputRecord;
        replayLength = length;
        LivePad({0x20});
        ReadInput();
        EXPECT_EQ(padBits, 0x20);
        EXPECT_EQ(replayLength, length);
        EXPECT_EQ(inputMode, InputLive);
    }
}

// One playback step from a given cursor, length, replayEnd and live pad.
TEST_F(InputTest, PlaybackStep)
{
    struct Case {
        const char* what;
        int32_t length;
        int32_t cursor;
        int32_t replayEnd;
        int32_t live;
        int32_t padBits; // after the step
        int32_t cursorAfter;
        bool ended;
        int32_t replayEndAfter;
    };
    // The last slot holds 0x2000, so a case that reads it is told apart from the 0x1000 + k words.
    const int32_t last = ReplayCapacity - 1;
    const Case cases[] = {
        {"mid-recording", 3, 1, 0, 0, 0x1001, 2, false, 0},
        {"direction held live", 3, 1, 0, 0x4, 0x1001, 2, false, 0},
        {"last recorded word", 3, 2, 0, 0, 0x1002, 3, true, 1},
        {"game over or ending seen", 100, 0, 1, 0, 0x1000, 1, true, 1},
        {"live button", 100, 1, 0, 0x24, 0x24, 2, true, 0},
        {"live button at the end", 3, 2, 0, 0x80, 0x80, 3, true, 1},
        {"buffer end, length 0", 0, last, 0, 0, 0x2000, ReplayCapacity, true, 1},
        {"length 0 runs on", 0, 5, 0, 0, 0x1005, 6, false, 0},
        {"negative length", -7, 5, 0, 0, 0x1005, 6, false, 0},
        {"length past the buffer", 70000, last, 0, 0, 0x2000, ReplayCapacity, true, 1},
        {"cursor past the buffer", 70000, ReplayCapacity + 3, 0, 0, 0x99, ReplayCapacity + 3, true,
         1},
        {"negative cursor", 70000, -1, 0, 0, 0x99, -1, true, 1},
    };
    // Word k holds 0x1000 + k, so padBits shows which index was read. For example, "last recorded
    // word" reads index 2 (0x1002), the cursor reaches the length 3, and playback ends with
    // replayEnd set. A live button (0x24) ends playback without setting replayEnd unless the
    // recording also ran out, while a live 0x4 is ignored. An out-of-range cursor reads nothing
    // and leaves 0x99.
    for (int k = 0; k < 10; ++k) {
        replayBuffer[k] = 0x1000 + k;
    }
    replayBuffer[last] = 0x2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh gameState, since an ended case has rewritten scene, timers
        // and score.
        gameState = {};
        gameState.scene = ScenePlay;
        gameState.buttonLatch = 0;
        gameState.sceneTimer = 40;
        gameState.idleTimer = 9;
        gameState.score = 1234;
        gameState.replayEnd = c.replayEnd;
        // Starting at 1 lets an ended case show that it was cleared.
        rankingInserted = 1;
        inputMode = InputPlayback;
        replayLength = c.length;
        replayCursor = c.cursor;
        padBits = 0x99;
        LivePad({c.live});
        ReadInput();
        EXPECT_EQ(padBits, c.padBits);
        EXPECT_EQ(replayCursor, c.cursorAfter);
        // The live pad is kept in livePadBits even while playback supplies padBits.
        EXPECT_EQ(livePadBits, c.live);
        EXPECT_EQ(gameState.replayEnd, c.replayEndAfter);
        if (c.ended) {
            ExpectPlaybackEnded();
        } else {
            EXPECT_EQ(inputMode, InputPlayback);
            EXPECT_EQ(gameState.scene, ScenePlay);
            EXPECT_EQ(gameState.score, 1234);
            EXPECT_EQ(rankingInserted, 1);
        }
    }
}

TEST_F(InputTest, RecordedGameReplaysWordForWordAndEndsAtItsEnd)
{
    inputMode = InputRecord;
    LivePad({0x8, 0x28, 0x104, 0x1});
    RunFrames(4);
    ASSERT_EQ(replayLength, 4);

    inputMode = InputPlayback;
    replayCursor = 0;
    // The live 0x2 and 0x8 during playback do not end it, so all four recorded words come back.
    // The cap of 10 steps stops the loop if playback never ends.
    LivePad({0x2, 0, 0x8, 0, 0});
    std::vector<int32_t> seen;
    while (inputMode == InputPlayback && seen.size() < 10) {
        ReadInput();
        seen.push_back(padBits);
        FlipScreen();
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0x8, 0x28, 0x104, 0x1}));
    ExpectPlaybackEnded();
    EXPECT_EQ(gameState.replayEnd, 1);
}

TEST_F(InputTest, ButtonHeldAtDemoStartEndsTheFirstStep)
{
    replayBuffer[0] = 0x4;
    // Length 500 keeps the recording from ending the step, so only the live 0x10 does.
    replayLength = 500;
    inputMode = InputPlayback;
    LivePad({0x10, 0x10});
    ReadInput();
    EXPECT_EQ(padBits, 0x10);
    ExpectPlaybackEnded();
    FlipScreen();
    ReadInput(); // live from now on
    // The cursor moved once, on the ended playback step; the live step after it leaves the cursor
    // alone.
    EXPECT_EQ(replayCursor, 1);
}

} // namespace

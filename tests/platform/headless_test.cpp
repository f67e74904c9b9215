#include "platform_fixture.h"
#include "sound_files.h"

#include "platform/internal.h"
#include "platform/raster.h"

#include <algorithm>
#include <vector>

using HeadlessTest = PlatformTest;

// Frame n is between the n-th and the (n+1)-th flip: every read in it gives
// word n - 1 of the list; frame 0 (the loading screen) and frames past the
// list give 0.
TEST_F(HeadlessTest, PadWordsFollowTheFrames)
{
    HeadlessSetPadWords({0x10, 0x3, 0x80});
    ASSERT_EQ(InitLibrary(), 0);
    const int expected[] = {0, 0x10, 0x3, 0x80, 0, 0};
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(HeadlessFrame(), frame);
        EXPECT_EQ(GetPadState(PadKeyAndPad1), expected[frame]) << "frame " << frame;
        EXPECT_EQ(GetPadState(PadKeyAndPad1), expected[frame]) << "second read, frame " << frame;
        EXPECT_EQ(GetPadState(0x0001), 0) << "only the merged pad is known";
        FlipScreen();
    }
}

TEST_F(HeadlessTest, EscapeIsDownInTheQuitFrameOnly)
{
    HeadlessSetQuitFrame(3);
    ASSERT_EQ(InitLibrary(), 0);
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(CheckKey(KeyEscape) != 0, frame == 3) << "frame " << frame;
        EXPECT_EQ(CheckKey(2), 0);
        EXPECT_EQ(ProcessWindowMessages(), 0);
        FlipScreen();
    }
}

TEST_F(HeadlessTest, QuitFrameZeroNeverQuits)
{
    ASSERT_EQ(InitLibrary(), 0);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(CheckKey(KeyEscape), 0);
        FlipScreen();
    }
}

TEST_F(HeadlessTest, FlipHookGetsTheFrameJustShown)
{
    std::vector<int> shown;
    std::vector<int> counterInHook;
    HeadlessSetFlipHook([&](int frame) {
        shown.push_back(frame);
        counterInHook.push_back(HeadlessFrame());
    });
    ASSERT_EQ(InitLibrary(), 0);
    for (int i = 0; i < 4; ++i) {
        FlipScreen();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(counterInHook, (std::vector<int>{1, 2, 3, 4}));
}

// A restart begins again at frame 0 with a clear back buffer.
TEST_F(HeadlessTest, InitLibraryStartsAtFrameZeroWithABlackScreen)
{
    ASSERT_EQ(InitLibrary(), 0);
    FlipScreen();
    FlipScreen();
    backBuffer[1234] = 0xFFFF;
    EndLibrary();
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(HeadlessFrame(), 0);
    EXPECT_EQ(BackBufferPixels()[1234], 0);
}

// The frame loop's pacing: a deadline that advances 16666 a frame, a sleep
// and a watch on the clock. Headless, the wait must end after a handful of
// reads, and the clock never gets ahead of the deadlines (a run as long as
// the longest recording never looks like a stall).
TEST_F(HeadlessTest, VirtualClockNeverMakesPacingWait)
{
    ASSERT_EQ(InitLibrary(), 0);
    FlipScreen(); // the loading screen
    int64_t deadline = GetMicrosecondCount(0);
    int64_t previous = deadline;
    for (int frame = 0; frame < 51000; ++frame) {
        int reads = 0;
        int64_t now;
        while ((now = GetMicrosecondCount(0)) < deadline) {
            ASSERT_LT(++reads, 3) << "frame " << frame;
            SleepUntilMicrosecondCount(deadline);
        }
        ASSERT_GT(now, previous);
        ASSERT_LT(now - deadline, 3) << "frame " << frame;
        previous = now;
        deadline += 16666;
        FlipScreen();
    }
}

TEST_F(HeadlessTest, ClockAdvancesAFrameAPerFlip)
{
    ASSERT_EQ(InitLibrary(), 0);
    int64_t before = GetMicrosecondCount(0);
    FlipScreen();
    int64_t after = GetMicrosecondCount(0);
    EXPECT_EQ(after - before, 16666);
}

TEST_F(HeadlessTest, AudioCallsAreLoggedInOrder)
{
    std::filesystem::create_directories("snd");
    std::filesystem::create_directories("mid");
    std::filesystem::create_directories("mp3");
    WriteWav("snd/se02.wav", 100);
    WriteText("mp3/QX00.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10) + "frames");
    WriteMidi("mid/QX00STD.mid");
    ASSERT_EQ(InitLibrary(), 0);
    int effect = LoadSound("snd\\se02.wav");
    int track = LoadSound("mp3\\QX00.mp3");
    int missing = LoadSound("snd\\se21.wav");
    EXPECT_GE(effect, 0);
    EXPECT_GE(track, 0);
    EXPECT_NE(effect, track);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(SetMidiMethod(0), 0);
    PlaySoundHandle(effect, PlayTypeBack);
    StopSoundHandle(track);
    PlaySoundHandle(track, PlayTypeBack);
    PlaySoundHandle(missing, PlayTypeBack);
    StopSoundHandle(-1);
    PlaySoundHandle(999, PlayTypeBack);
    PlayMusicFile("mid\\QX00STD.mid", PlayTypeBack);
    StopMusicFile();
    PlayMusicFile("mid\\QX09STD.mid", PlayTypeBack);
    EXPECT_EQ(HeadlessTakeAudioLog(), (std::vector<std::string>{
                                          "play snd/se02.wav",
                                          "stop mp3/QX00.mp3",
                                          "play mp3/QX00.mp3",
                                          "play -1",
                                          "stop -1",
                                          "play 999",
                                          "playmusic mid/QX00STD.mid",
                                          "stopmusic",
                                          "playmusic mid/QX09STD.mid",
                                      }));
    EXPECT_TRUE(HeadlessTakeAudioLog().empty()) << "taking empties the log";
    std::string log = AppLogText();
    EXPECT_NE(log.find("snd/se21.wav: not found"), std::string::npos) << log;
    EXPECT_NE(log.find("mid/QX09STD.mid: not found"), std::string::npos) << log;
}

// A file is a sound only when it reads as one: present but broken is -1 too.
TEST_F(HeadlessTest, LoadSoundRejectsFilesThatAreNotSounds)
{
    struct Case {
        const char* name;
        std::string content;
        const char* logged;
    };
    const Case cases[] = {
        {"bad.wav", "RIFF but not really a wave file", "bad.wav: not a WAV file"},
        {"empty.wav", "", "empty.wav: not a WAV file"},
        {"bad.mp3", "plain text, no frames", "bad.mp3: not an MP3 file"},
        {"short.mp3", "ID", "short.mp3: not an MP3 file"},
    };
    ASSERT_EQ(InitLibrary(), 0);
    for (const Case& c : cases) {
        WriteText(c.name, c.content);
        EXPECT_EQ(LoadSound(c.name), -1) << c.name;
        EXPECT_NE(AppLogText().find(c.logged), std::string::npos) << AppLogText();
    }
    WriteText("frame.mp3", "\xFF\xFB\x90\x64");
    EXPECT_GE(LoadSound("frame.mp3"), 0) << "an MPEG frame sync without a tag";
}

TEST_F(HeadlessTest, StartFailureReturnsMinusOneAndLogsOnce)
{
    HeadlessSetInitFailure(true);
    EXPECT_EQ(InitLibrary(), -1);
    std::string log = AppLogText();
    EXPECT_NE(log.find("cannot start"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(FlipScreen(), -1) << "nothing runs after a failed start";
    EXPECT_EQ(EndLibrary(), -1);
    // The failure was for that one start.
    EXPECT_EQ(InitLibrary(), 0);
}

TEST_F(HeadlessTest, ScreenModeAndDrawTarget)
{
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(SetScreenMode(640, 480, 16, -1), 0);
    EXPECT_EQ(SetScreenMode(800, 600, 16, -1), -1);
    EXPECT_EQ(SetDrawTarget(DrawTargetBack), 0);
    EXPECT_EQ(SetDrawTarget(0), -1);
}

// A restored platform state gives the same random numbers, draw state, frame
// number and clock as when it was saved.
TEST_F(HeadlessTest, PlatformStateRestoresRandomDrawStateFrameAndClock)
{
    ASSERT_EQ(InitLibrary(), 0);
    FlipScreen();
    GetRandomUpTo(1000);
    SetBlendMode(BlendAlpha, 77);
    SetDrawBrightness(1, 2, 3);
    const PlatformState saved = SavePlatformState();
    auto next = [] {
        std::vector<int64_t> seen;
        for (int i = 0; i < 700; ++i) { // past one turn of the generator's 624 words
            seen.push_back(GetRandomUpTo(0x7FFFFFFF));
        }
        seen.push_back(GetMicrosecondCount(0));
        seen.push_back(HeadlessFrame());
        seen.push_back(drawState.blendMode * 1000 + drawState.opacity);
        seen.push_back(drawState.red * 10000 + drawState.green * 100 + drawState.blue);
        return seen;
    };
    const std::vector<int64_t> first = next();
    SetBlendMode(BlendNone, 0);
    SetDrawBrightness(255, 255, 255);
    FlipScreen();
    GetMicrosecondCount(0);
    LoadPlatformState(saved);
    EXPECT_EQ(next(), first);
}

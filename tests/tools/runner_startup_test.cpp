#include "tools/runner_fixture.h"

using namespace runnertest;
using Log = std::vector<std::string>;

namespace {

Log Mp3Stops()
{
    Log stops;
    for (const char* t : {"00", "01", "02", "03", "04", "05"}) {
        stops.push_back(std::string("stop mp3/QX") + t + ".mp3");
    }
    stops.push_back("stop snd/ala.wav");
    stops.push_back("stop mp3/QX07.mp3");
    stops.push_back("stop mp3/QX08.mp3");
    return stops;
}

} // namespace

// Frame 0 is the state after start-up; frames 1..N follow, one line each.
TEST(RunnerStartUp, TraceHasFrameZeroThenEveryLoopFrame)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    const fs::path trace = dir.path / "trace.jsonl";
    ASSERT_EQ(RunGame(dir.path, 4, trace), 0);
    const auto lines = TraceLines(trace);
    ASSERT_EQ(lines.size(), 5u);
    for (int n = 0; n <= 4; n++) {
        EXPECT_EQ(IntField(lines[n], "frame"), n);
        for (const char* key : {"\"gameState\":{", "\"player\":{", "\"padBits\":", "\"inputMode\":",
                                "\"replayLength\":", "\"replayCursor\":", "\"live\":{",
                                "\"homingLasers\":", "\"laserImpacts\":"}) {
            EXPECT_NE(lines[n].find(key), std::string::npos) << key;
        }
    }
    // The start values, and the title music still to be served by frame 1.
    EXPECT_EQ(IntField(lines[0], "stage"), 1);
    EXPECT_EQ(IntField(lines[0], "lives"), 2);
    EXPECT_EQ(IntField(lines[0], "musicRequest"), 1);
    EXPECT_EQ(IntField(lines[0], "inputMode"), 2);
    EXPECT_EQ(IntField(lines[1], "musicRequest"), 0);
    // The near layer: one pixel every second frame, wrapping below 0.
    EXPECT_EQ(IntField(lines[1], "nearScrollX"), 0);
    EXPECT_EQ(IntField(lines[2], "nearScrollX"), 639);
    EXPECT_EQ(IntField(lines[4], "nearScrollX"), 638);
}

// Without the MP3 title track the game uses MIDI: each file is played and
// stopped once in start-up, no MP3 is opened, and frame 1 starts the title music.
TEST(RunnerStartUp, MidiModeWithoutTheMp3TitleTrack)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path, {"mp3/QX00.mp3"});
    const fs::path trace = dir.path / "trace.jsonl";
    ASSERT_EQ(RunGame(dir.path, 2, trace), 0);
    const auto lines = TraceLines(trace);
    ASSERT_EQ(lines.size(), 3u);
    Log startUp;
    for (const char* t : {"00", "01", "02", "03", "04", "05", "07", "08"}) {
        startUp.push_back(std::string("playmusic mid/QX") + t + "STD.mid");
        startUp.push_back("stopmusic");
    }
    EXPECT_EQ(AudioField(lines[0]), startUp);
    EXPECT_EQ(AudioField(lines[1]), (Log{"stopmusic", "playmusic mid/QX00STD.mid"}));
    EXPECT_EQ(AudioField(lines[2]), Log{});
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("mp3/"), std::string::npos);
    }
}

// With it the tracks are sound handles: nothing plays at start-up, and the
// first frame stops every track and the alarm before the title track plays.
TEST(RunnerStartUp, Mp3ModeWithTheTitleTrack)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    const fs::path trace = dir.path / "trace.jsonl";
    ASSERT_EQ(RunGame(dir.path, 1, trace), 0);
    const auto lines = TraceLines(trace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(AudioField(lines[0]), Log{});
    Log first = Mp3Stops();
    first.push_back("play mp3/QX00.mp3");
    EXPECT_EQ(AudioField(lines[1]), first);
}

// A missing track plays and stops as nothing; the game runs on.
TEST(RunnerStartUp, MissingSoundPlaysNothing)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path, {"mp3/QX03.mp3"});
    const fs::path trace = dir.path / "trace.jsonl";
    ASSERT_EQ(RunGame(dir.path, 30, trace), 0);
    const auto lines = TraceLines(trace);
    ASSERT_EQ(lines.size(), 31u);
    Log first = Mp3Stops();
    first[3] = "stop -1";
    first.push_back("play mp3/QX00.mp3");
    EXPECT_EQ(AudioField(lines[1]), first);
}

// Without the life icon the screen is the same but for the two icons' places.
TEST(RunnerStartUp, MissingPictureDrawsNothing)
{
    testfiles::TempFolder full;
    testfiles::TempFolder missing;
    MakeGameFolder(full.path);
    MakeGameFolder(missing.path, {"bmp/shi.bmp"});
    RunnerOptions options;
    options.shots = {{3, (full.path / "full.bmp").string()}};
    ASSERT_EQ(RunGame(full.path, 3, full.path / "t.jsonl", options), 0);
    options.shots = {{3, (missing.path / "missing.bmp").string()}};
    ASSERT_EQ(RunGame(missing.path, 3, missing.path / "t.jsonl", options), 0);
    EXPECT_EQ(TraceLines(missing.path / "t.jsonl").size(), 4u);

    testfiles::Picture icon;
    ASSERT_TRUE(testfiles::ReadBmp24(full.path / "bmp/shi.bmp", icon));
    testfiles::Picture a;
    testfiles::Picture b;
    ASSERT_TRUE(testfiles::ReadBmp24(full.path / "full.bmp", a));
    ASSERT_TRUE(testfiles::ReadBmp24(missing.path / "missing.bmp", b));
    ASSERT_EQ(a.width, 640);
    ASSERT_EQ(b.height, 480);
    int differentInIcons = 0;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            const bool inIcon = y >= 454 && y < 454 + icon.height &&
                                ((x < icon.width) || (x >= 103 && x < 103 + icon.width));
            if (inIcon) {
                differentInIcons += a.At(x, y) != b.At(x, y) ? 1 : 0;
            } else {
                ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(differentInIcons, 0);
}

#include "tools/runner_fixture.h"

#include <cstdlib>

using namespace runnertest;

// Escape is down at the quit test of frame N + 1: frames 1..N ran and were
// shown, frame N + 1 never drew or flipped.
TEST(RunnerShutdown, EscapeEndsTheLoopAtTheNextFrame)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    RunnerOptions options;
    options.shots = {{0, (dir.path / "loading.bmp").string()},
                     {6, (dir.path / "six.bmp").string()},
                     {7, (dir.path / "seven.bmp").string()}};
    ASSERT_EQ(RunGame(dir.path, 6, dir.path / "t.jsonl", options), 0);
    const auto lines = TraceLines(dir.path / "t.jsonl");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(IntField(lines.back(), "frame"), 6);
    EXPECT_TRUE(fs::exists(dir.path / "six.bmp"));
    EXPECT_FALSE(fs::exists(dir.path / "seven.bmp"));
    // The shutdown writes the ranking; the replay only once a game has ended.
    EXPECT_EQ(testfiles::ReadFile(dir.path / "score.dat").size(), 308u);
    EXPECT_FALSE(fs::exists(dir.path / "replay.dat"));

    // The loading screen: a blue outline from (20, 20) to (619, 459), black elsewhere.
    testfiles::Picture loading;
    ASSERT_TRUE(testfiles::ReadBmp24(dir.path / "loading.bmp", loading));
    const uint32_t blue = loading.At(20, 20);
    EXPECT_NE(blue, 0u);
    EXPECT_EQ(loading.At(619, 459), blue);
    EXPECT_EQ(loading.At(320, 20), blue);
    EXPECT_EQ(loading.At(19, 19), 0u);
    EXPECT_EQ(loading.At(100, 100), 0u);
    EXPECT_EQ(loading.At(620, 460), 0u);
}

// The runner's clock is virtual: a frame of the loop costs no waiting, and
// the pad words reach the game one per frame.
TEST(RunnerShutdown, PadWordsOnePerFrame)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    testfiles::WriteFile(dir.path / "input.txt",
                         "# two frames of button 1\n0x10*2\n5 # down and right\n");
    RunnerOptions options;
    options.inputFile = (dir.path / "input.txt").string();
    ASSERT_EQ(RunGame(dir.path, 4, dir.path / "t.jsonl", options), 0);
    const auto lines = TraceLines(dir.path / "t.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(IntField(lines[1], "padBits"), 0x10);
    EXPECT_EQ(IntField(lines[2], "padBits"), 0x10);
    EXPECT_EQ(IntField(lines[3], "padBits"), 5);
    EXPECT_EQ(IntField(lines[4], "padBits"), 0);
}

// An input script that is missing, cannot be read (a folder in its place) or
// has a bad line stops the runner before the game starts.
TEST(RunnerShutdown, UnusableInputScriptRunsNothing)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    fs::create_directory(dir.path / "folder");
    testfiles::WriteFile(dir.path / "bad", "0x10*2\nten\n");
    for (const char* name : {"missing", "folder", "bad"}) {
        RunnerOptions options;
        options.inputFile = (dir.path / name).string();
        EXPECT_EQ(RunGame(dir.path, 5, dir.path / "t.jsonl", options), 2) << name;
        EXPECT_FALSE(fs::exists(dir.path / "t.jsonl")) << name;
        EXPECT_FALSE(fs::exists(dir.path / "score.dat")) << name;
    }
}

// A library that cannot start: result -1, the save files untouched, no frame.
TEST(RunnerShutdown, LibraryFailingToStartTouchesNoFile)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    const std::string score(308, '\x07');
    const std::string replay(8, '\x01');
    testfiles::WriteFile(dir.path / "score.dat", score);
    testfiles::WriteFile(dir.path / "replay.dat", replay);
    const auto scoreTime = fs::last_write_time(dir.path / "score.dat");
    RunnerOptions options;
    options.failInit = true;
    options.shots = {{0, (dir.path / "loading.bmp").string()}};
    EXPECT_EQ(RunGame(dir.path, 5, dir.path / "t.jsonl", options), -1);
    EXPECT_EQ(testfiles::ReadFile(dir.path / "score.dat"), score);
    EXPECT_EQ(testfiles::ReadFile(dir.path / "replay.dat"), replay);
    EXPECT_EQ(fs::last_write_time(dir.path / "score.dat"), scoreTime);
    EXPECT_TRUE(TraceLines(dir.path / "t.jsonl").empty());
    EXPECT_FALSE(fs::exists(dir.path / "loading.bmp"));
}

#ifdef SHMUP_HEADLESS_EXE
// The executable returns the game's result as its exit status.
TEST(RunnerShutdown, ExecutableExitStatus)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    const std::string base = std::string(SHMUP_HEADLESS_EXE) + " --dir " + dir.path.string();
    int status = std::system(
        (base + " --frames 3 --stats --stats-every 2 2>" + (dir.path / "err").string()).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Every second frame and at the end, with the peak memory.
    const std::string err = testfiles::ReadFile(dir.path / "err");
    EXPECT_EQ(err.find("frames 2,"), 0u) << err;
    EXPECT_NE(err.find("\nframes 3,"), std::string::npos) << err;
    EXPECT_NE(err.find("peak memory"), std::string::npos) << err;
    status = std::system((base + " --fail-init 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    status = std::system((base + " --frames x 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
#endif

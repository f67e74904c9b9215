#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

using namespace runnertest;

namespace {

// A game folder with a recorded game for the demo, and the input that lets
// the demo run out, then starts a game and picks the lower ship.
void MakeDemoFolder(const fs::path& dir)
{
    MakeGameFolder(dir);
    testfiles::WriteReplayFile(dir, testfiles::RecordedGame());
    testfiles::WriteFile(dir / "input.txt", "0*1009\n0x20\n0*33\n1\n0x21\n");
}

RunnerOptions Options(const fs::path& dir)
{
    RunnerOptions options;
    options.inputFile = (dir / "input.txt").string();
    options.tables = true;
    return options;
}

} // namespace

// A game saved after frame N and loaded again, with the same input, traces
// the frames after N exactly as the original did, every table included:
// after start-up (frame 0), and in the demo flying off from the ship select
// (900), then on to 1200 through the demo's end, the title, a game start, the
// recorded ship select and play.
TEST(RunnerSnapshot, LoadedGameTracesTheSameFrames)
{
    testfiles::TempFolder original;
    MakeDemoFolder(original.path);
    RunnerOptions save = Options(original.path);
    save.saveStates = {{0, (original.path / "s0").string()},
                       {900, (original.path / "s900").string()}};
    ASSERT_EQ(RunGame(original.path, 1200, original.path / "t.jsonl", save), 0);
    const auto lines = TraceLines(original.path / "t.jsonl");
    ASSERT_EQ(lines.size(), 1201u);
    EXPECT_EQ(IntField(lines[901], "inputMode"), InputPlayback);
    EXPECT_EQ(IntField(lines[1200], "inputMode"), InputRecord);
    EXPECT_EQ(IntField(lines[1200], "scene"), ScenePlay);

    // From start-up's end the first 100 frames will do.
    for (auto [frame, last] : {std::pair{0, 100}, std::pair{900, 1200}}) {
        testfiles::TempFolder loaded;
        MakeDemoFolder(loaded.path);
        RunnerOptions load = Options(loaded.path);
        load.loadState = (original.path / ("s" + std::to_string(frame))).string();
        ASSERT_EQ(RunGame(loaded.path, last, loaded.path / "t.jsonl", load), 0);
        const auto again = TraceLines(loaded.path / "t.jsonl");
        ASSERT_EQ(again.size(), static_cast<size_t>(last - frame)) << frame;
        for (size_t k = 0; k < again.size(); k++) {
            ASSERT_EQ(again[k], lines[frame + 1 + k]) << "loaded after " << frame;
        }
    }
}

// A file that is no snapshot of this game, or is cut short, stops the runner
// before the game starts: no trace line, no save file written.
TEST(RunnerSnapshot, RefusedSnapshotRunsNothing)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    RunnerOptions options;
    options.saveStates = {{0, (dir.path / "good").string()}};
    ASSERT_EQ(RunGame(dir.path, 0, dir.path / "t.jsonl", options), 0);
    const std::string good = testfiles::ReadFile(dir.path / "good");
    ASSERT_GT(good.size(), 1000000u);
    fs::remove(dir.path / "score.dat");

    testfiles::WriteFile(dir.path / "short", good.substr(0, good.size() - 1));
    testfiles::WriteFile(dir.path / "text", "not a snapshot\n");
    for (const char* name : {"short", "text", "missing"}) {
        RunnerOptions load;
        load.loadState = (dir.path / name).string();
        fs::remove(dir.path / "t.jsonl");
        EXPECT_EQ(RunGame(dir.path, 5, dir.path / "t.jsonl", load), 2) << name;
        EXPECT_FALSE(fs::exists(dir.path / "t.jsonl")) << name;
        EXPECT_FALSE(fs::exists(dir.path / "score.dat")) << name;
    }
}

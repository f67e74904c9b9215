#include "common/records.h"
#include "headless/scenario.h"
#include "headless/snapshot.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SnapshotTest : public ::testing::Test {
  protected:
    std::vector<int32_t> replay = std::vector<int32_t>(ReplayCapacity);

    void SetUp() override
    {
        ZeroAllRecords();
        replayBuffer = replay.data();
    }
    void TearDown() override { replayBuffer = nullptr; }

    // Some state in every kind of global, the replay buffer and the platform.
    static void Scribble(int32_t seed)
    {
        gameState.score = seed;
        player.spinAngle = 0.5f * static_cast<float>(seed);
        enemies[59].lockAge = seed + 1;
        homingLasers[99].trail[LaserTrailCapacity - 1].angle = seed / 3.0;
        scoreTable[9].extra[9] = seed + 2;
        sinTable[359] = static_cast<float>(seed);
        nextFrameTime = int64_t{seed} << 33;
        std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%d.bmp", seed);
        replayBuffer[ReplayCapacity - 1] = seed + 3;
        GetRandomUpTo(seed);
        SetBlendMode(BlendAlpha, seed & 255);
    }
};

// The game after the demo flew off from the ship select, 900 frames in, then
// 300 frames more: the end of the demo, the title, a game start, the recorded
// ship select and play.
Scenario DemoThenGame(const fs::path& dir)
{
    Scenario s;
    s.dir = dir.string();
    s.frames = 1200;
    s.padWords =
        PadRuns({{0, 1009}, {PadButton2, 1}, {0, 33}, {PadDown, 1}, {PadDown | PadButton2, 1}});
    return s;
}

} // namespace

// Saving, changing everything and loading gives back the very same bytes:
// every global, the replay buffer's words and the random generator.
TEST_F(SnapshotTest, LoadPutsBackEveryRecordTheReplayAndTheRandomNumbers)
{
    Scribble(41);
    const std::vector<uint8_t> saved = SaveGameSnapshot();
    const int draw = GetRandomUpTo(1000000);
    Scribble(-7);
    std::string error;
    ASSERT_TRUE(LoadGameSnapshot(saved, error)) << error;
    std::vector<uint8_t> again(9, 0xFF); // a blob used before takes the new save whole
    SaveGameSnapshot(again);
    EXPECT_EQ(again, saved);
    EXPECT_EQ(gameState.score, 41);
    EXPECT_EQ(replayBuffer[ReplayCapacity - 1], 44);
    EXPECT_EQ(GetRandomUpTo(1000000), draw);
}

// A blob that is short, long, of another kind, version or layout, or has no
// buffer to fill is refused and changes nothing; it is never read past.
TEST_F(SnapshotTest, RefusesAWrongBlobAndChangesNothing)
{
    Scribble(5);
    const std::vector<uint8_t> good = SaveGameSnapshot();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"part of the header", [](auto& b) { b.resize(10); }},
        {"the header only", [](auto& b) { b.resize(32); }},
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"one byte long", [](auto& b) { b.push_back(0); }},
        {"another kind of file", [](auto& b) { b[0] ^= 1; }},
        {"another version", [](auto& b) { b[8] += 1; }},
        {"the word after the version not zero", [](auto& b) { b[13] = 0xCB; }},
        {"another layout", [](auto& b) { b[16] ^= 1; }},
        {"a wrong payload size", [](auto& b) { b[24] += 4; }},
    };
    Scribble(9);
    const std::vector<uint8_t> before = SaveGameSnapshot();
    for (const Case& c : cases) {
        std::vector<uint8_t> blob = good;
        c.spoil(blob);
        std::string error;
        EXPECT_FALSE(LoadGameSnapshot(blob, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(SaveGameSnapshot(), before) << c.what;
    }
    replayBuffer = nullptr;
    std::string error;
    EXPECT_FALSE(LoadGameSnapshot(good, error));
    EXPECT_EQ(gameState.score, 9);
}

// A game loaded from its snapshot after frame 900 stands, after frame 1200,
// exactly where the original stands: records, replay, random generator, draw
// state, frame and clock.
TEST(SnapshotScenario, LoadedGameEndsInTheSameState)
{
    testfiles::TempFolder original;
    testfiles::TempFolder loaded;
    std::vector<uint8_t> at900;
    std::vector<uint8_t> endOriginal;
    std::vector<uint8_t> endLoaded;
    for (const fs::path& dir : {original.path, loaded.path}) {
        runnertest::MakeGameFolder(dir);
        testfiles::WriteReplayFile(dir, testfiles::RecordedGame());
    }

    Scenario first = DemoThenGame(original.path);
    first.atFrame[900] = [&](const ScenarioFrame&) {
        EXPECT_EQ(inputMode, InputPlayback);
        at900 = SaveGameSnapshot();
    };
    first.atFrame[1200] = [&](const ScenarioFrame&) {
        EXPECT_EQ(gameState.scene, ScenePlay);
        EXPECT_EQ(inputMode, InputRecord);
        endOriginal = SaveGameSnapshot();
    };
    ASSERT_EQ(RunScenario(first), 0);

    Scenario second = DemoThenGame(loaded.path);
    second.startState = at900;
    int firstFrame = -1;
    second.everyFrame = [&](const ScenarioFrame& f) {
        if (firstFrame < 0) {
            firstFrame = f.frame;
        }
    };
    second.atFrame[1200] = [&](const ScenarioFrame&) { endLoaded = SaveGameSnapshot(); };
    ASSERT_EQ(RunScenario(second), 0);
    EXPECT_EQ(firstFrame, 901);
    ASSERT_FALSE(endOriginal.empty());
    EXPECT_TRUE(endLoaded == endOriginal);

    second.startState.resize(100);
    EXPECT_EQ(RunScenario(second), 2);
}

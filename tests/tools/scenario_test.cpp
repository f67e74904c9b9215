#include "common/records.h"
#include "headless/scenario.h"
#include "platform/platform.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int Count(const std::vector<DrawCall>& calls, const char* picture)
{
    int n = 0;
    for (const DrawCall& c : calls) {
        n += c.picture == picture ? 1 : 0;
    }
    return n;
}

// The game in a folder of the stand-in assets, its drawing kept.
struct DrawnScenario {
    testfiles::TempFolder dir;
    Scenario scenario;

    explicit DrawnScenario(int frames)
    {
        runnertest::MakeGameFolder(dir.path);
        scenario.dir = dir.path.string();
        scenario.frames = frames;
        scenario.captureDraws = true;
    }
};

} // namespace

// Frame 0 is the end of start-up with the loading screen's drawing; then each
// frame with its own sounds and drawing calls, in painting order with the
// draw state in force.
TEST(ScenarioHarness, ChecksSeeEachFrameWithItsSoundsAndDrawing)
{
    DrawnScenario run(3);
    Scenario& s = run.scenario;
    std::vector<int> seen;
    s.everyFrame = [&](const ScenarioFrame& f) { seen.push_back(f.frame); };
    s.atFrame[0] = [](const ScenarioFrame& f) {
        EXPECT_EQ(gameState.musicRequest, MusicTitle);
        ASSERT_EQ(f.draws.size(), 2u);
        EXPECT_EQ(f.draws[0].op, DrawOp::DrawBox);
        EXPECT_EQ(f.draws[1].text, "now loading.");
    };
    s.atFrame[1] = [](const ScenarioFrame& f) {
        EXPECT_EQ(gameState.musicRequest, 0);
        EXPECT_EQ(f.audio.back(), "play mp3/QX00.mp3");
        ASSERT_GE(f.draws.size(), 2u);
        EXPECT_EQ(f.draws[0].op, DrawOp::ClearScreen);
        EXPECT_EQ(f.draws[1].picture, "stage1_0");
        // The title's translucent panel, then its opaque edges.
        int panel = -1;
        for (size_t i = 0; i < f.draws.size() && panel < 0; i++) {
            if (f.draws[i].op == DrawOp::DrawBox && f.draws[i].fill == 1) {
                panel = static_cast<int>(i);
            }
        }
        ASSERT_GE(panel, 0);
        EXPECT_EQ(f.draws[panel].blendMode, BlendAlpha);
        EXPECT_EQ(f.draws[panel].opacity, 120);
        EXPECT_EQ(f.draws[panel + 1].op, DrawOp::DrawBox);
        EXPECT_EQ(f.draws[panel + 1].blendMode, BlendNone);
        EXPECT_EQ(f.draws[panel + 3].picture, "tit_0");
    };
    EXPECT_EQ(RunScenario(s), 0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

// What a check writes into the records is what the next frame runs on: six
// lives set after frame 0 show six icons in frame 1.
TEST(ScenarioHarness, ChecksMaySetTheRecords)
{
    DrawnScenario run(1);
    Scenario& s = run.scenario;
    s.atFrame[0] = [](const ScenarioFrame&) { gameState.lives = 6; };
    int icons = 0;
    s.atFrame[1] = [&](const ScenarioFrame& f) { icons = Count(f.draws, "shi"); };
    EXPECT_EQ(RunScenario(s), 0);
    EXPECT_EQ(icons, 6);
}

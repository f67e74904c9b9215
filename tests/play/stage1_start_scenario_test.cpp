// Stage 1 from a game start with no input in play, run by the real frame
// loop: the script's first step, the stage caption, the stage music and the
// S-curve pairs at their frames, until the script waits for an empty field.
#include <gtest/gtest.h>

#include "common/captions.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "headless/scenario.h"
#include "play/script/script.h"
#include "tools/runner_fixture.h"

#include <string>
#include <vector>

namespace {

int CaptionsOfKind(int kind)
{
    int count = 0;
    for (const Caption& caption : captions)
        count += caption.life != 0 && caption.kind == kind;
    return count;
}

int AliveOfType(int type)
{
    int count = 0;
    for (const Enemy& enemy : enemies)
        count += enemy.state == EnemyAlive && enemy.type == type;
    return count;
}

TEST(Stage1Start, ScriptStepsCaptionMusicAndFirstGroupsOnTheirFrames)
{
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);

    int handOver = 0;   // the stage start's last frame: play frame 1 is the next
    int firstStep = 0;  // play frame of the script's first step
    int caption = 0;    // play frame the stage-1 caption opened
    int waitsEmpty = 0; // play frame the script first stands on its wait for an empty field
    bool stageMusic = false;
    std::vector<int> pairs; // play frames an S-curve pair arrived
    int pairsAlive = 0;

    Scenario run;
    run.dir = dir.path.string();
    run.frames = 1200;
    // The title left by a press, the upper ship confirmed; nothing more.
    run.padWords = PadRuns({{0, 9}, {PadButton2, 1}, {0, 34}, {PadButton2, 1}});
    run.everyFrame = [&](const ScenarioFrame& f) {
        for (const std::string& call : f.audio)
            stageMusic = stageMusic || call == "play mp3/QX01.mp3";
        if (gameState.scene != ScenePlay || waitsEmpty != 0)
            return;
        if (handOver == 0)
            handOver = f.frame;
        const int playFrame = f.frame - handOver;
        if (firstStep == 0 && gameState.scriptWait == 1)
            firstStep = playFrame;
        if (caption == 0 && CaptionsOfKind(CaptionStage1) == 1)
            caption = playFrame;
        const int alive = AliveOfType(SCurveFlyer);
        if (alive > pairsAlive)
            pairs.push_back(playFrame);
        pairsAlive = alive;
        if (gameState.scriptPos == 20 && gameState.scriptCode == CodeWaitNoEnemy)
            waitsEmpty = playFrame;
    };
    ASSERT_EQ(RunScenario(run), 0);

    ASSERT_NE(handOver, 0);
    EXPECT_TRUE(stageMusic); // requested by the stage start, served before play
    EXPECT_EQ(firstStep, 6);
    EXPECT_EQ(caption, 42);
    // Entries 5 to 19: a pair, then a long wait, eight times; the first after
    // the six steps of entry 0, the caption's one and the three long waits.
    std::vector<int> expected;
    for (int k = 0; k < 8; k++)
        expected.push_back(156 + 42 * k);
    EXPECT_EQ(pairs, expected);
    // Entry 20, the wait, is read in the step after the last pair's.
    EXPECT_EQ(waitsEmpty, 156 + 42 * 7 + 6);
}

} // namespace

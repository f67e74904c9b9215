// The front end run whole, headless in this process, with scripted input:
// scene, timers and latches at exact frames (frame n is the state after the
// n-th pass of the loop).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/records.h"
#include "headless/scenario.h"
#include "scratch_folder.h"

namespace {

// The words these tests read, as each frame left them.
struct Seen {
    GameState state;
    Player player;
    int32_t padBits;
    int32_t inputMode;
    int32_t replayLength;
    int32_t replayCursor;
    int captions; // slots in use
    std::vector<std::string> audio;
};

using Frames = std::vector<Seen>; // index = frame number, from 0

class FrontEndScenario : public ::testing::Test {
  protected:
    shelltest::ScratchFolder folder;

    void SetUp() override { folder.Enter(); }
    void TearDown() override { folder.Leave(); }

    Frames Run(int frames, std::vector<int32_t> pad, std::map<int, ScenarioCheck> at = {})
    {
        Frames seen;
        Scenario scenario;
        scenario.frames = frames;
        scenario.padWords = std::move(pad);
        scenario.atFrame = std::move(at);
        scenario.everyFrame = [&](const ScenarioFrame& f) {
            EXPECT_EQ(f.frame, static_cast<int>(seen.size()));
            seen.push_back({gameState, player, padBits, inputMode, replayLength, replayCursor,
                            static_cast<int>(std::count_if(std::begin(captions), std::end(captions),
                                                           CaptionInUse)),
                            f.audio});
        };
        EXPECT_EQ(RunScenario(scenario), 0);
        EXPECT_EQ(static_cast<int>(seen.size()), frames + 1);
        return seen;
    }

    // Expects `scene` in frames first..last with sceneTimer counting from `timer`.
    static void ExpectCounting(const Frames& t, int scene, int first, int last, int timer)
    {
        for (int f = first; f <= last; f++) {
            ASSERT_EQ(t[f].state.scene, scene) << "frame " << f;
            ASSERT_EQ(t[f].state.sceneTimer, timer + (f - first)) << "frame " << f;
        }
    }

    // Whether a sound or music call of the frame holds `what`.
    static bool Plays(const Frames& t, int frame, const char* what)
    {
        return std::any_of(t[frame].audio.begin(), t[frame].audio.end(),
                           [&](const std::string& call) { return call.find(what) != call.npos; });
    }
};

TEST_F(FrontEndScenario, GameStartReachesPlayThroughTheShipSelect)
{
    Frames t = Run(
        140, PadRuns({{0, 9}, {PadButton2, 1}, {0, 33}, {PadDown, 1}, {PadDown | PadButton2, 1}}));

    EXPECT_EQ(t[9].state.scene, SceneTitle);
    EXPECT_EQ(t[10].state.scene, SceneGameStart);
    EXPECT_TRUE(Plays(t, 10, "play "));
    EXPECT_EQ(t[10].state.idleAlternate, 0);
    EXPECT_EQ(t[10].captions, 4);

    // 29 closing frames, then the recording starts with the way to the ship select.
    ExpectCounting(t, SceneGameStart, 11, 38, 1);
    EXPECT_EQ(t[38].inputMode, InputLive);
    EXPECT_EQ(t[39].state.scene, SceneToShipSelect);
    EXPECT_EQ(t[39].inputMode, InputRecord);
    EXPECT_EQ(t[39].replayLength, 0);
    EXPECT_EQ(t[39].player.x, 120);
    EXPECT_EQ(t[39].state.buttonLatch, 1);
    EXPECT_EQ(t[39].state.lives, 2); // not touched until the reset

    // Four dark frames, the interlude asked for in the second.
    ExpectCounting(t, SceneToShipSelect, 40, 42, 1);
    EXPECT_FALSE(Plays(t, 40, "QX07"));
    EXPECT_TRUE(Plays(t, 41, "QX07"));
    EXPECT_EQ(t[43].state.scene, SceneShipSelect);
    EXPECT_EQ(t[43].replayLength, 4);

    EXPECT_EQ(t[44].state.shipType, 1);
    EXPECT_EQ(t[45].state.sceneFlag, 1);
    EXPECT_TRUE(Plays(t, 45, "play "));

    // The fly-off: 84 frames from x 120, the ship passing 980 in the last.
    ExpectCounting(t, SceneShipSelect, 45, 127, 1);
    EXPECT_EQ(t[47].player.x, 120);
    EXPECT_EQ(t[48].player.x, 121);
    EXPECT_EQ(t[127].player.x, 960);
    EXPECT_EQ(t[128].state.scene, SceneStageStart);
    EXPECT_EQ(t[128].state.sceneTimer, 0);
    EXPECT_EQ(t[128].player.x, -1500); // the new game has been set up
    EXPECT_EQ(t[128].state.lives, 2);  // no MP3 music here
    EXPECT_EQ(t[128].state.score, 0);
    EXPECT_EQ(t[128].state.buttonLatch, 0);

    ExpectCounting(t, SceneStageStart, 129, 131, 1);
    EXPECT_TRUE(Plays(t, 130, "QX01"));
    EXPECT_EQ(t[132].state.scene, ScenePlay);
    EXPECT_EQ(t[132].player.x, -500);
    EXPECT_EQ(t[132].state.sceneTimer, 4);
    EXPECT_EQ(t[140].state.scene, ScenePlay);
    EXPECT_EQ(t[140].inputMode, InputRecord);
}

// Left alone, the title turns to the demo, then (after the demo) to the
// ranking, then to the demo again. With no "replay.dat" the demo waits on the
// ship select until a live button ends it.
TEST_F(FrontEndScenario, IdleTitleTurnsBetweenDemoAndRanking)
{
    // The ranking shown is the default one.
    auto defaultRanking = [](const ScenarioFrame&) {
        const int scores[ScoreTableRecords] = {15000, 12000, 9000, 6000, 3000};
        for (int row = 0; row < ScoreTableRecords; row++)
            EXPECT_EQ(scoreTable[row].score, scores[row]) << "row " << row;
    };
    Frames t = Run(3760, PadRuns({{0, 899}, {PadButton1, 21}}), {{2905, defaultRanking}});

    EXPECT_EQ(t[850].state.scene, SceneTitle);
    EXPECT_EQ(t[850].state.idleTimer, 850);
    EXPECT_EQ(t[851].state.scene, SceneDemoStart);
    EXPECT_EQ(t[851].state.idleAlternate, 1);
    EXPECT_EQ(t[851].state.idleTimer, 0);

    ExpectCounting(t, SceneDemoStart, 852, 879, 1);
    EXPECT_EQ(t[880].state.scene, SceneToShipSelect);
    EXPECT_EQ(t[880].inputMode, InputPlayback);
    EXPECT_EQ(t[880].state.lives, 2);
    EXPECT_EQ(t[884].state.scene, SceneShipSelect);
    EXPECT_EQ(t[899].state.scene, SceneShipSelect);
    EXPECT_EQ(t[899].replayCursor, 19);

    // A live button ends the playback; the way back to the title runs at once.
    EXPECT_EQ(t[900].state.scene, SceneToTitle);
    EXPECT_EQ(t[900].inputMode, InputLive);
    EXPECT_EQ(t[900].state.sceneTimer, 1);
    EXPECT_EQ(t[900].state.score, 0);
    EXPECT_TRUE(Plays(t, 901, "QX00"));
    EXPECT_EQ(t[903].state.scene, SceneTitle);
    // The title waits for the held button's release.
    for (int f = 903; f <= 920; f++) {
        ASSERT_EQ(t[f].state.scene, SceneTitle) << f;
        ASSERT_EQ(t[f].state.buttonLatch, 1) << f;
    }
    EXPECT_EQ(t[921].state.buttonLatch, 0);

    // The next idle turn opens the ranking: 23 opening frames, 1101 ranking
    // frames, 23 closing frames, 4 dark frames.
    EXPECT_EQ(t[1753].state.scene, SceneTitle);
    EXPECT_EQ(t[1754].state.scene, SceneOpenRanking);
    EXPECT_EQ(t[1754].state.idleAlternate, 0);
    ExpectCounting(t, SceneOpenRanking, 1755, 1776, 1);
    EXPECT_EQ(t[1777].state.scene, SceneRanking);
    EXPECT_EQ(t[1777].state.sceneTimer, 0);
    EXPECT_EQ(t[1778].state.sceneTimer, 10);
    EXPECT_EQ(t[2877].state.scene, SceneRanking);
    EXPECT_EQ(t[2877].state.idleTimer, 1100);
    EXPECT_EQ(t[2878].state.scene, SceneCloseRanking);
    ExpectCounting(t, SceneCloseRanking, 2879, 2900, 1);
    EXPECT_EQ(t[2901].state.scene, SceneToTitle);
    EXPECT_TRUE(Plays(t, 2903, "QX00"));
    EXPECT_EQ(t[2905].state.scene, SceneTitle);

    EXPECT_EQ(t[3755].state.scene, SceneTitle);
    EXPECT_EQ(t[3756].state.scene, SceneDemoStart);
}

// The demo replays a recorded game: the replayed words choose and confirm the
// lower ship, it flies off, play begins, and at the recording's end the
// playback returns to the title with score 0.
TEST_F(FrontEndScenario, DemoReplaysTheRecordingToItsEnd)
{
    testfiles::WriteReplayFile(folder.path, testfiles::RecordedGame());
    Frames t = Run(1000, {});

    EXPECT_EQ(t[851].state.scene, SceneDemoStart);
    EXPECT_EQ(t[880].state.scene, SceneToShipSelect);
    EXPECT_EQ(t[880].replayLength, 113);
    EXPECT_EQ(t[884].state.scene, SceneShipSelect);
    EXPECT_EQ(t[885].padBits, PadDown);
    EXPECT_EQ(t[885].state.shipType, 1);
    EXPECT_EQ(t[886].state.sceneFlag, 1);
    ExpectCounting(t, SceneShipSelect, 886, 968, 1);
    EXPECT_EQ(t[969].state.scene, SceneStageStart);
    EXPECT_EQ(t[969].state.lives, 2);
    EXPECT_EQ(t[973].state.scene, ScenePlay);
    EXPECT_EQ(t[973].player.x, -500);

    EXPECT_EQ(t[992].state.scene, ScenePlay);
    EXPECT_EQ(t[992].inputMode, InputPlayback);
    EXPECT_EQ(t[992].replayCursor, 112);
    EXPECT_EQ(t[993].state.scene, SceneToTitle);
    EXPECT_EQ(t[993].inputMode, InputLive);
    EXPECT_EQ(t[993].state.replayEnd, 1);
    EXPECT_EQ(t[993].state.score, 0);
    EXPECT_EQ(t[993].state.buttonLatch, 1);
    EXPECT_EQ(t[996].state.scene, SceneTitle);
    EXPECT_EQ(t[1000].state.idleTimer, 4);
}

// A live button during the fly-off ends the demo; the held button must be
// released before the title starts a game.
TEST_F(FrontEndScenario, LiveButtonEndsTheDemoAndMustBeReleased)
{
    testfiles::WriteReplayFile(folder.path, testfiles::RecordedGame());
    Frames t = Run(1020, PadRuns({{0, 949}, {PadButton4, 60}, {0, 1}, {PadButton4, 1}}));

    EXPECT_EQ(t[949].state.scene, SceneShipSelect);
    EXPECT_EQ(t[949].state.sceneFlag, 1);
    EXPECT_EQ(t[950].state.scene, SceneToTitle);
    EXPECT_EQ(t[950].inputMode, InputLive);
    EXPECT_EQ(t[950].padBits, PadButton4);
    EXPECT_EQ(t[953].state.scene, SceneTitle);
    EXPECT_EQ(t[1009].state.scene, SceneTitle);
    EXPECT_EQ(t[1009].state.buttonLatch, 1);
    EXPECT_EQ(t[1010].state.buttonLatch, 0);
    EXPECT_EQ(t[1011].state.scene, SceneGameStart);
}

} // namespace

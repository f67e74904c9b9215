// The front end run whole through the headless runner with scripted input:
// scene, timers and latches at exact frames (frame n is the state after the
// n-th pass of the loop).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "common/records.h"
#include "scratch_folder.h"
#include "trace_reader.h"

namespace {

using shelltest::InputRuns;
using shelltest::Trace;

class FrontEndScenario : public ::testing::Test {
  protected:
    shelltest::ScratchFolder folder;

    void SetUp() override { folder.Enter(); }
    void TearDown() override { folder.Leave(); }

    Trace Run(int frames, const InputRuns& input, bool tables = false)
    {
        int result = -2;
        Trace trace = shelltest::RunGame(frames, input, result, tables);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(static_cast<int>(trace.frames.size()), frames + 1);
        return trace;
    }

    // Expects `scene` in frames first..last with sceneTimer counting from `timer`.
    static void ExpectCounting(const Trace& t, int scene, int first, int last, int timer)
    {
        for (int f = first; f <= last; f++) {
            ASSERT_EQ(t.Scene(f), scene) << "frame " << f;
            ASSERT_EQ(t.Int(f, "gameState.sceneTimer"), timer + (f - first)) << "frame " << f;
        }
    }

    static bool Plays(const Trace& t, int frame, const char* what)
    {
        return t.Audio(frame).find(what) != std::string::npos;
    }
};

// "replay.dat": the length, then the whole buffer.
void WriteReplay(const std::vector<int32_t>& words)
{
    std::vector<int32_t> image(1 + ReplayCapacity, 0);
    image[0] = static_cast<int32_t>(words.size());
    for (size_t k = 0; k < words.size(); k++)
        image[1 + k] = words[k];
    std::FILE* file = std::fopen("replay.dat", "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(image.data(), sizeof(int32_t), image.size(), file);
    std::fclose(file);
}

// A recorded game: four dark frames, the lower ship chosen and confirmed, its
// fly-off, the stage start and some frames of play: 113 words in all.
std::vector<int32_t> RecordedGame()
{
    std::vector<int32_t> words(113, 0);
    words[4] = PadDown;
    words[5] = PadDown | PadButton2;
    return words;
}

TEST_F(FrontEndScenario, GameStartReachesPlayThroughTheShipSelect)
{
    Trace t = Run(140, {{0, 9}, {PadButton2, 1}, {0, 33}, {PadDown, 1}, {PadDown | PadButton2, 1}});

    EXPECT_EQ(t.Scene(9), SceneTitle);
    EXPECT_EQ(t.Scene(10), SceneGameStart);
    EXPECT_TRUE(Plays(t, 10, "\"play "));
    EXPECT_EQ(t.Int(10, "gameState.idleAlternate"), 0);
    EXPECT_EQ(t.Int(10, "live.captions"), 4);

    // 29 closing frames, then the recording starts with the way to the ship select.
    ExpectCounting(t, SceneGameStart, 11, 38, 1);
    EXPECT_EQ(t.Int(38, "inputMode"), InputLive);
    EXPECT_EQ(t.Scene(39), SceneToShipSelect);
    EXPECT_EQ(t.Int(39, "inputMode"), InputRecord);
    EXPECT_EQ(t.Int(39, "replayLength"), 0);
    EXPECT_EQ(t.Int(39, "player.x"), 120);
    EXPECT_EQ(t.Int(39, "gameState.buttonLatch"), 1);
    EXPECT_EQ(t.Int(39, "gameState.lives"), 2); // not touched until the reset

    // Four dark frames, the interlude asked for in the second.
    ExpectCounting(t, SceneToShipSelect, 40, 42, 1);
    EXPECT_FALSE(Plays(t, 40, "QX07"));
    EXPECT_TRUE(Plays(t, 41, "QX07"));
    EXPECT_EQ(t.Scene(43), SceneShipSelect);
    EXPECT_EQ(t.Int(43, "replayLength"), 4);

    EXPECT_EQ(t.Int(44, "gameState.shipType"), 1);
    EXPECT_EQ(t.Int(45, "gameState.sceneFlag"), 1);
    EXPECT_TRUE(Plays(t, 45, "\"play "));

    // The fly-off: 84 frames from x 120, the ship passing 980 in the last.
    ExpectCounting(t, SceneShipSelect, 45, 127, 1);
    EXPECT_EQ(t.Int(47, "player.x"), 120);
    EXPECT_EQ(t.Int(48, "player.x"), 121);
    EXPECT_EQ(t.Int(127, "player.x"), 960);
    EXPECT_EQ(t.Scene(128), SceneStageStart);
    EXPECT_EQ(t.Int(128, "gameState.sceneTimer"), 0);
    EXPECT_EQ(t.Int(128, "player.x"), -1500);    // the new game has been set up
    EXPECT_EQ(t.Int(128, "gameState.lives"), 2); // no MP3 music here
    EXPECT_EQ(t.Int(128, "gameState.score"), 0);
    EXPECT_EQ(t.Int(128, "gameState.buttonLatch"), 0);

    ExpectCounting(t, SceneStageStart, 129, 131, 1);
    EXPECT_TRUE(Plays(t, 130, "QX01"));
    EXPECT_EQ(t.Scene(132), ScenePlay);
    EXPECT_EQ(t.Int(132, "player.x"), -500);
    EXPECT_EQ(t.Int(132, "gameState.sceneTimer"), 4);
    EXPECT_EQ(t.Scene(140), ScenePlay);
    EXPECT_EQ(t.Int(140, "inputMode"), InputRecord);
}

// Left alone, the title turns to the demo, then (after the demo) to the
// ranking, then to the demo again. With no "replay.dat" the demo waits on the
// ship select until a live button ends it.
TEST_F(FrontEndScenario, IdleTitleTurnsBetweenDemoAndRanking)
{
    Trace t = Run(3760, {{0, 899}, {PadButton1, 21}}, true);

    EXPECT_EQ(t.Scene(850), SceneTitle);
    EXPECT_EQ(t.Int(850, "gameState.idleTimer"), 850);
    EXPECT_EQ(t.Scene(851), SceneDemoStart);
    EXPECT_EQ(t.Int(851, "gameState.idleAlternate"), 1);
    EXPECT_EQ(t.Int(851, "gameState.idleTimer"), 0);

    ExpectCounting(t, SceneDemoStart, 852, 879, 1);
    EXPECT_EQ(t.Scene(880), SceneToShipSelect);
    EXPECT_EQ(t.Int(880, "inputMode"), InputPlayback);
    EXPECT_EQ(t.Int(880, "gameState.lives"), 2);
    EXPECT_EQ(t.Scene(884), SceneShipSelect);
    EXPECT_EQ(t.Scene(899), SceneShipSelect);
    EXPECT_EQ(t.Int(899, "replayCursor"), 19);

    // A live button ends the playback; the way back to the title runs at once.
    EXPECT_EQ(t.Scene(900), SceneToTitle);
    EXPECT_EQ(t.Int(900, "inputMode"), InputLive);
    EXPECT_EQ(t.Int(900, "gameState.sceneTimer"), 1);
    EXPECT_EQ(t.Int(900, "gameState.score"), 0);
    EXPECT_TRUE(Plays(t, 901, "QX00"));
    EXPECT_EQ(t.Scene(903), SceneTitle);
    // The title waits for the held button's release.
    for (int f = 903; f <= 920; f++) {
        ASSERT_EQ(t.Scene(f), SceneTitle) << f;
        ASSERT_EQ(t.Int(f, "gameState.buttonLatch"), 1) << f;
    }
    EXPECT_EQ(t.Int(921, "gameState.buttonLatch"), 0);

    // The next idle turn opens the ranking: 23 opening frames, 1101 ranking
    // frames, 23 closing frames, 4 dark frames.
    EXPECT_EQ(t.Scene(1753), SceneTitle);
    EXPECT_EQ(t.Scene(1754), SceneOpenRanking);
    EXPECT_EQ(t.Int(1754, "gameState.idleAlternate"), 0);
    ExpectCounting(t, SceneOpenRanking, 1755, 1776, 1);
    EXPECT_EQ(t.Scene(1777), SceneRanking);
    EXPECT_EQ(t.Int(1777, "gameState.sceneTimer"), 0);
    EXPECT_EQ(t.Int(1778, "gameState.sceneTimer"), 10);
    EXPECT_EQ(t.Scene(2877), SceneRanking);
    EXPECT_EQ(t.Int(2877, "gameState.idleTimer"), 1100);
    EXPECT_EQ(t.Scene(2878), SceneCloseRanking);
    ExpectCounting(t, SceneCloseRanking, 2879, 2900, 1);
    EXPECT_EQ(t.Scene(2901), SceneToTitle);
    EXPECT_TRUE(Plays(t, 2903, "QX00"));
    EXPECT_EQ(t.Scene(2905), SceneTitle);
    std::string scores = "[";
    for (int score : {15000, 12000, 9000, 6000, 3000, 0, 0, 0, 0, 0})
        scores += "{\"score\":" + std::to_string(score) + ",\"extra\":[0,0,0,0,0,0,0,0,0,0]},";
    scores.back() = ']';
    EXPECT_EQ(t.Text(2905, "scoreTable"), scores);

    EXPECT_EQ(t.Scene(3755), SceneTitle);
    EXPECT_EQ(t.Scene(3756), SceneDemoStart);
}

// The demo replays a recorded game: the replayed words choose and confirm the
// lower ship, it flies off, play begins, and at the recording's end the
// playback returns to the title with score 0.
TEST_F(FrontEndScenario, DemoReplaysTheRecordingToItsEnd)
{
    WriteReplay(RecordedGame());
    Trace t = Run(1000, {});

    EXPECT_EQ(t.Scene(851), SceneDemoStart);
    EXPECT_EQ(t.Scene(880), SceneToShipSelect);
    EXPECT_EQ(t.Int(880, "replayLength"), 113);
    EXPECT_EQ(t.Scene(884), SceneShipSelect);
    EXPECT_EQ(t.Int(885, "padBits"), PadDown);
    EXPECT_EQ(t.Int(885, "gameState.shipType"), 1);
    EXPECT_EQ(t.Int(886, "gameState.sceneFlag"), 1);
    ExpectCounting(t, SceneShipSelect, 886, 968, 1);
    EXPECT_EQ(t.Scene(969), SceneStageStart);
    EXPECT_EQ(t.Int(969, "gameState.lives"), 2);
    EXPECT_EQ(t.Scene(973), ScenePlay);
    EXPECT_EQ(t.Int(973, "player.x"), -500);

    EXPECT_EQ(t.Scene(992), ScenePlay);
    EXPECT_EQ(t.Int(992, "inputMode"), InputPlayback);
    EXPECT_EQ(t.Int(992, "replayCursor"), 112);
    EXPECT_EQ(t.Scene(993), SceneToTitle);
    EXPECT_EQ(t.Int(993, "inputMode"), InputLive);
    EXPECT_EQ(t.Int(993, "gameState.replayEnd"), 1);
    EXPECT_EQ(t.Int(993, "gameState.score"), 0);
    EXPECT_EQ(t.Int(993, "gameState.buttonLatch"), 1);
    EXPECT_EQ(t.Scene(996), SceneTitle);
    EXPECT_EQ(t.Int(1000, "gameState.idleTimer"), 4);
}

// A live button during the fly-off ends the demo; the held button must be
// released before the title starts a game.
TEST_F(FrontEndScenario, LiveButtonEndsTheDemoAndMustBeReleased)
{
    WriteReplay(RecordedGame());
    Trace t = Run(1020, {{0, 949}, {PadButton4, 60}, {0, 1}, {PadButton4, 1}});

    EXPECT_EQ(t.Scene(949), SceneShipSelect);
    EXPECT_EQ(t.Int(949, "gameState.sceneFlag"), 1);
    EXPECT_EQ(t.Scene(950), SceneToTitle);
    EXPECT_EQ(t.Int(950, "inputMode"), InputLive);
    EXPECT_EQ(t.Int(950, "padBits"), PadButton4);
    EXPECT_EQ(t.Scene(953), SceneTitle);
    EXPECT_EQ(t.Scene(1009), SceneTitle);
    EXPECT_EQ(t.Int(1009, "gameState.buttonLatch"), 1);
    EXPECT_EQ(t.Int(1010, "gameState.buttonLatch"), 0);
    EXPECT_EQ(t.Scene(1011), SceneGameStart);
}

} // namespace

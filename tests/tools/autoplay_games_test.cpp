// The autoplayer's games in the replay suite (tests/replays/autoplay_*.pad),
// played from their scripts with no test-only option: each gets where it was
// made to go, without losing a life, with the weapons it was made for. The
// replay suite checks them frame by frame against their recording; these
// say what they show, so a change of behaviour that would turn them into
// lost games asks for a new search, not a new recording. The whole game's
// "replay.dat" then plays back as the title's demo.
#include "common/records.h"
#include "headless/runner.h"
#include "headless/scenario.h"
#include "headless/snapshot.h"
#include "platform/headless.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path fixtureFolder = SHMUP_SOURCE_DIR "/tests/replays";

// Whole games are played in the normal build; the sanitizer build plays the
// fixtures' first frames in the replay suite.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_LONG_GAMES() GTEST_SKIP() << "a long game: the normal build plays it"
#else
#define SKIP_LONG_GAMES()
#endif

std::vector<int32_t> ReadScript(const std::string& name)
{
    std::ifstream in(fixtureFolder / (name + ".pad"), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<int32_t> words;
    std::string error;
    EXPECT_TRUE(ParseInputScript(all.str(), words, error)) << name << ": " << error;
    EXPECT_FALSE(words.empty()) << name;
    return words;
}

// What a game did, frame by frame.
struct Play {
    int livesLost = 0;
    int laserFramesInStage1 = 0; // a homing laser in flight
    int beamFramesInStage1 = 0;  // the beam held
    int rankingScore = -1;       // the score the ranking opened with
    int rankingFrame = 0;        // the frame the ending opened the ranking
    int lastLives = 0;
};

Play PlayScript(const std::vector<int32_t>& words, const fs::path& dir)
{
    Play play;
    int lives = 2;
    Scenario run;
    run.dir = dir.string();
    run.frames = static_cast<int>(words.size());
    run.padWords = words;
    run.skipDrawing = true;
    run.everyFrame = [&](const ScenarioFrame& f) {
        play.livesLost += gameState.lives < lives;
        lives = gameState.lives;
        const bool stage1Play = gameState.scene == ScenePlay && gameState.stage == 1;
        const bool laser = std::any_of(std::begin(homingLasers), std::end(homingLasers),
                                       [](const HomingLaser& l) { return l.active == 1; });
        play.laserFramesInStage1 += stage1Play && laser;
        play.beamFramesInStage1 += stage1Play && gameState.beamTime > 0;
        if (gameState.scene == SceneRanking && play.rankingFrame == 0) {
            play.rankingFrame = f.frame;
            play.rankingScore = gameState.score;
        }
    };
    EXPECT_EQ(RunScenario(run), 0);
    play.lastLives = gameState.lives;
    return play;
}

TEST(AutoplayGames, EachClearsWhatItWasMadeForWithoutLosingALife)
{
    SKIP_LONG_GAMES();
    struct Case {
        const char* name;
        int stage;    // the stage at the last frame
        int scene;    // the scene at the last frame
        bool lasers;  // ship 0's homing lasers fly in stage 1
        bool beam;    // ship 1's beam fires in stage 1
        bool ranking; // the ending opened the ranking with the score
    };
    const Case cases[] = {
        {"autoplay_stage1", 2, SceneShipSelect, true, false, false},
        {"autoplay_stage2", 3, SceneShipSelect, false, true, false},
        {"autoplay_game", 1, SceneTitle, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::TempFolder dir;
        runnertest::MakeGameFolder(dir.path);
        const Play play = PlayScript(ReadScript(c.name), dir.path);
        EXPECT_EQ(gameState.stage, c.stage);
        EXPECT_EQ(gameState.scene, c.scene);
        EXPECT_EQ(play.livesLost, 0);
        EXPECT_GE(play.lastLives, 2);
        EXPECT_EQ(play.laserFramesInStage1 > 0, c.lasers);
        EXPECT_EQ(play.beamFramesInStage1 > 0, c.beam);
        EXPECT_EQ(play.rankingFrame > 0, c.ranking);
        if (c.ranking) {
            // The score heads the ranking (the table starts at 15000 and
            // below), and the ranking was left for the title.
            EXPECT_GT(play.rankingScore, 15000);
            EXPECT_EQ(scoreTable[0].score, play.rankingScore);
            EXPECT_EQ(gameState.score, 0);
        }
    }
}

// The player's state in a frame of play, to follow a game and its demo.
struct Moment {
    int stage, scene, scriptPos, x, y, lives, score, form;
    bool operator==(const Moment&) const = default;
};

Moment Now()
{
    return {gameState.stage, gameState.scene, gameState.scriptPos, player.x,
            player.y,        gameState.lives, gameState.score,     player.form};
}

// The whole game is played and saves its replay in the ending's frame; the
// next start, left alone on the title, shows it as the demo: frame for frame the same
// game through all three stages (the random numbers steer only sparks) up
// to the ending, whose frame holds the recording's last word: the demo ends
// there and goes back to the title, never to the ranking.
TEST(AutoplayGames, TheWholeGameReplaysAsTheTitlesDemo)
{
    SKIP_LONG_GAMES();
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);
    const std::vector<int32_t> words = ReadScript("autoplay_game");
    std::vector<Moment> game;
    int ending = 0;
    int replaySaved = 0;
    Scenario first;
    first.dir = dir.path.string();
    first.frames = static_cast<int>(words.size());
    first.padWords = words;
    first.skipDrawing = true;
    first.everyFrame = [&](const ScenarioFrame& f) {
        game.push_back(Now());
        if (ending == 0 && gameState.scene == SceneRanking) {
            ending = f.frame;
        }
        if (replaySaved == 0 && fs::exists(dir.path / "replay.dat")) {
            replaySaved = f.frame;
        }
    };
    ASSERT_EQ(RunScenario(first), 0);
    ASSERT_GT(ending, 0);
    EXPECT_EQ(replaySaved, ending);
    const ScoreRecord topAfterGame = scoreTable[0];

    // The title is left in frame 1 and its game start ends with frame 30;
    // the recording holds frames 31 to the ending's frame.
    std::ifstream replayFile(dir.path / "replay.dat", std::ios::binary);
    int32_t recorded = 0;
    ASSERT_TRUE(replayFile.read(reinterpret_cast<char*>(&recorded), sizeof recorded));
    EXPECT_EQ(recorded, ending - 30);

    // The title runs 851 frames, the demo's start 29 more: recorded frame
    // n is the demo's frame n + 850.
    constexpr int Shift = 850;
    int played = 0;
    int differ = 0;
    bool rankingShown = false;
    Scenario demo;
    demo.dir = dir.path.string();
    demo.frames = ending + Shift + 8;
    demo.skipDrawing = true;
    demo.everyFrame = [&](const ScenarioFrame& f) {
        const int recordedFrame = f.frame - Shift;
        rankingShown = rankingShown || rankingInserted != 0;
        if (recordedFrame > 30 && recordedFrame < ending) {
            played++;
            if (!(Now() == game[recordedFrame]) && differ++ == 0) {
                ADD_FAILURE() << "the demo leaves the game at its frame " << recordedFrame;
            }
        }
        // The ending's own frame read the recording's last word: that ends
        // the playback before the stage's script is stepped again.
        if (recordedFrame == ending) {
            EXPECT_EQ(gameState.scene, SceneToTitle);
            EXPECT_EQ(gameState.score, 0);
            EXPECT_EQ(inputMode, InputLive);
        }
    };
    ASSERT_EQ(RunScenario(demo), 0);
    EXPECT_EQ(played, ending - 31);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(gameState.scene, SceneTitle);
    EXPECT_FALSE(rankingShown);
    EXPECT_EQ(scoreTable[0].score, topAfterGame.score);
    EXPECT_GT(game[ending].stage, 2);
}

// The whole game quit after the last boss, before the ranking took its
// score: in the fly-out to the ending music, or right after the ending's
// frame. The score goes into "score.dat" where the ranking put it when the
// game went on; the ending's frame has already put it there.
TEST(AutoplayGames, QuitAfterTheLastBossKeepsTheScoreAtItsRank)
{
    SKIP_LONG_GAMES();
    const std::vector<int32_t> words = ReadScript("autoplay_game");
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);
    int flyOut = 0;
    int ending = 0;
    std::vector<uint8_t> inFlyOut;
    std::vector<uint8_t> atEnding;
    std::string savedAtEnding;
    std::string ranked;
    Scenario run;
    run.dir = dir.path.string();
    run.frames = static_cast<int>(words.size());
    run.padWords = words;
    run.skipDrawing = true;
    run.everyFrame = [&](const ScenarioFrame& f) {
        if (flyOut == 0 && player.flight == FlightLeavingSlow) {
            flyOut = f.frame;
        }
        if (flyOut > 0 && f.frame == flyOut + 300) {
            EXPECT_EQ(gameState.scene, ScenePlay);
            inFlyOut = SaveGameSnapshot();
        }
        if (ending == 0 && gameState.scene == SceneRanking) {
            ending = f.frame;
            atEnding = SaveGameSnapshot();
            savedAtEnding = testfiles::ReadFile(dir.path / "score.dat");
        }
        if (ending > 0 && f.frame == ending + 1) {
            ranked = testfiles::ReadFile(dir.path / "score.dat");
            HeadlessSetQuitFrame(f.frame + 1);
        }
    };
    ASSERT_EQ(RunScenario(run), 0);
    ASSERT_FALSE(inFlyOut.empty() || atEnding.empty() || ranked.empty());
    EXPECT_EQ(savedAtEnding, ranked);

    for (const std::vector<uint8_t>* quitIn : {&inFlyOut, &atEnding}) {
        SCOPED_TRACE(quitIn == &inFlyOut ? "the fly-out" : "the ending");
        testfiles::TempFolder quit;
        Scenario again;
        again.dir = quit.path.string();
        again.startState = *quitIn;
        again.frames = 1; // no frame runs after the saved one
        ASSERT_EQ(RunScenario(again), 0);
        EXPECT_EQ(testfiles::ReadFile(quit.path / "score.dat"), ranked);
    }
}

} // namespace

// The autoplayer on small cases: its saved games play on exactly as the game
// they were taken from; its search gets through the first waves of stage 1,
// which a ship held still does not survive, backing up where a look-ahead of
// one frame walked it into trouble; the script and the replay it writes are
// the game it found.
#include "autoplay/autoplay.h"
#include "autoplay/game_save.h"
#include "common/records.h"
#include "headless/runner.h"
#include "headless/scenario.h"
#include "headless/session.h"
#include "platform/headless.h"
#include "shell/frame_loop.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int32_t Fire = PadButton2 | PadButton1; // the shot and, in form B, the homing lasers

// Runs frames from inside the frame loop, each with the word.
void Hold(int32_t word, int frames)
{
    for (int i = 0; i < frames; i++) {
        HeadlessSetPadWord(HeadlessFrame(), word);
        RunFrame();
        HeadlessTakeAudioLog();
    }
}

// The title left in frame 10, the upper ship confirmed in frame 45, then the
// stage from its entry.
std::vector<int32_t> ThroughTheFrontEnd()
{
    return PadRuns({{0, 9}, {PadButton2, 1}, {0, 34}, {PadButton2, 1}});
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A search over the first 1300 frames that sees only one frame past each
// decision and tries one escape, so it runs into danger it sees too late.
AutoplayOptions ShortSightedSearch(const fs::path& out)
{
    AutoplayOptions options;
    options.dir = SHMUP_ASSET_DIR;
    options.out = out.string();
    options.progress = false;
    options.stopAtFrame = 1300;
    options.lookahead = 1;
    options.escapes = 1;
    return options;
}

bool LaserInFlight()
{
    return std::any_of(std::begin(homingLasers), std::end(homingLasers),
                       [](const HomingLaser& l) { return l.active == 1 && l.pointCount > 0; });
}

// A save taken with homing lasers in flight (their trails are saved only up
// to their point counts) is loaded after the game went another way: from
// there it plays on as the saved game did, frame for frame, also in the
// frames when the trails' old points are still drawn and removed.
TEST(GameSave, ALoadedGamePlaysOnAsTheSavedOneWould)
{
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);
    HeadlessSession session;
    session.dir = dir.path.string();
    session.frames = 3000; // the loop's own frames end a failed run soon
    const std::vector<int32_t> frontEnd = ThroughTheFrontEnd();
    session.padWords = frontEnd;
    session.onLoopStart = [&] {
        for (int32_t word : frontEnd) {
            Hold(word, 1);
        }
        // Into the first wave; everything on screen in the sight at once: the
        // lasers fly from the next frame's launch.
        auto lockable = [](const Enemy& e) { return e.state == EnemyAlive && e.drawClass < 100; };
        while (HeadlessFrame() < 1500 &&
               std::count_if(std::begin(enemies), std::end(enemies), lockable) < 2) {
            Hold(Fire, 1);
        }
        ASSERT_EQ(gameState.scene, ScenePlay);
        for (Enemy& enemy : enemies) {
            if (lockable(enemy)) {
                enemy.lockPending = 1;
                enemy.lockAge = 1;
            }
        }
        Hold(Fire, 8);
        ASSERT_TRUE(LaserInFlight());

        GameSave at;
        SaveGame(at);
        const int steps[] = {1, 9, 50};
        std::vector<GameSave> straight(3);
        for (int i = 0; i < 3; i++) {
            Hold(Fire | PadDown, steps[i]);
            SaveGame(straight[i]);
        }
        LoadGame(at);
        Hold(Fire | PadUp, 90);
        GameSave detour;
        SaveGame(detour);
        ASSERT_NE(detour.bytes, straight[2].bytes) << "the detour went the same way";

        LoadGame(at);
        for (int i = 0; i < 3; i++) {
            Hold(Fire | PadDown, steps[i]);
            GameSave again;
            SaveGame(again);
            EXPECT_EQ(again.bytes, straight[i].bytes) << "after " << steps[i] << " more frames";
            EXPECT_EQ(GameSaveHash(again), GameSaveHash(straight[i]));
        }
        // Tens of kilobytes where a whole snapshot takes megabytes.
        EXPECT_LT(at.bytes.size(), 100000u);
        HeadlessSetQuitFrame(HeadlessFrame());
    };
    ASSERT_EQ(RunSession(session), 0);
}

TEST(Autoplay, GetsThroughTheFirstWavesThatAShipHeldStillDoesNotSurvive)
{
    testfiles::TempFolder out;
    // Seeing one frame past each decision, the search runs into danger it
    // sees too late and has to back out of it.
    AutoplayOptions options = ShortSightedSearch(out.path);
    options.name = "first";
    const AutoplayResult result = RunAutoplay(options);
    ASSERT_TRUE(result.cleared) << result.outcome;
    EXPECT_TRUE(result.verified);
    EXPECT_EQ(result.hits, 0);
    EXPECT_GT(result.backups, 0);
    EXPECT_GE(result.lives, 2);
    ASSERT_EQ(result.words.size(), 1300u);
    EXPECT_GT(result.framesSearched, 1300);

    // The script written is the game found.
    std::vector<int32_t> script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(ReadAll(out.path / "first.pad"), script, error)) << error;
    EXPECT_EQ(script, result.words);

    // So is the game's replay: the title is left in frame 1, the game
    // start's 29 frames end with frame 30, and the recording holds the words
    // from frame 31 on.
    const std::string replay = ReadAll(out.path / "replay.dat");
    ASSERT_EQ(replay.size(), 4u * (1 + ReplayCapacity));
    std::vector<int32_t> replayWords(1 + ReplayCapacity);
    std::memcpy(replayWords.data(), replay.data(), replay.size());
    const int recorded = replayWords[0];
    ASSERT_EQ(recorded, 1300 - 30);
    EXPECT_TRUE(std::equal(result.words.begin() + 30, result.words.end(), replayWords.begin() + 1));

    // The same frames with the ship held still and firing once under control.
    std::vector<int32_t> still = result.words;
    std::fill(still.begin() + 200, still.end(), Fire);
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);
    Scenario run;
    run.dir = dir.path.string();
    run.frames = 1300;
    run.padWords = still;
    run.skipDrawing = true;
    int livesLost = 0;
    int lives = -99;
    run.everyFrame = [&](const ScenarioFrame&) {
        livesLost += gameState.lives < lives;
        lives = gameState.lives;
    };
    ASSERT_EQ(RunScenario(run), 0);
    EXPECT_GT(livesLost, 0);
}

// With no earlier decision to go back to and a look-ahead of one frame, the
// search is caught where every word loses a life: it takes the hit and plays
// on, and its game still replays as found.
TEST(Autoplay, TakesAHitWhenNoWayOnIsLeft)
{
    testfiles::TempFolder out;
    AutoplayOptions options = ShortSightedSearch(out.path);
    options.keptDecisions = 1;
    const AutoplayResult result = RunAutoplay(options);
    ASSERT_TRUE(result.cleared) << result.outcome;
    EXPECT_TRUE(result.verified);
    EXPECT_GT(result.hits, 0);
    EXPECT_EQ(result.backups, 0);
    EXPECT_EQ(result.words.size(), 1300u);
}

TEST(Autoplay, CommandLine)
{
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* error; // part of the message
    };
    const Case cases[] = {
        {{"--dir", "a", "--stop-after", "3", "--ship", "0,1,1", "--seed", "7", "--budget", "60"},
         true,
         ""},
        {{"--stop-after", "1"}, false, "--dir"},
        {{"--dir", "a", "--stop-after", "4"}, false, "--stop-after"},
        {{"--dir", "a", "--ship", "2"}, false, "--ship"},
        {{"--dir", "a", "--ship", "0,1,1,0"}, false, "--ship"},
        {{"--dir", "a", "--seed"}, false, "needs a value"},
        {{"--dir", "a", "--name", "x/y"}, false, "--name"},
        {{"--dir", "a", "--frobnicate", "1"}, false, "unknown option"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"shmup-autoplay"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        AutoplayOptions options;
        std::string error;
        const bool ok =
            ParseAutoplayArgs(static_cast<int>(argv.size()), argv.data(), options, error);
        EXPECT_EQ(ok, c.ok) << c.args.size() << " arguments, first " << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (ok) {
            EXPECT_EQ(options.stopAfter, 3);
            EXPECT_EQ(options.ships, (std::vector<int>{0, 1, 1}));
            EXPECT_EQ(options.seed, 7u);
            EXPECT_EQ(options.budgetSeconds, 60);
        }
    }
}

} // namespace

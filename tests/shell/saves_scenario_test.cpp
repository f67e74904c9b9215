// Saves as the game goes, played headless with the replay suite's lost game
// (tests/replays/lost_game.pad: a low ranking of 100, 75, 50, 25, 10; the
// ship rammed to game over; the ranking taking its score of 80): the finished
// game's score at its rank and its replay are on the disk in the game over's
// first frame, and the ranking saves the same again in the frame it takes the
// score; a later game quit before its end never replaces the replay; a game
// quit between its end and the ranking keeps its score at its rank; a
// read-only ranking is read and kept; a folder the player cannot write says
// why; a hang-up ends the game in its window with the saves written.
#include "common/records.h"
#include "headless/replay_fixture.h"
#include "headless/scenario.h"
#include "platform/headless.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/other_user.h"
#include "shell/save_files.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct LostGame {
    std::vector<int32_t> words;
    std::string score; // the ranking it starts with
    std::string error;
};

const LostGame& Fixture()
{
    static const LostGame game = [] {
        LostGame g;
        ReplayFixture fixture;
        if (LoadFixture(SHMUP_SOURCE_DIR "/tests/replays", "lost_game", fixture, g.error)) {
            g.words = fixture.padWords;
            g.score = fixture.saveFiles["score.dat"];
        }
        return g;
    }();
    return game;
}

// A file as the game would save it now.
std::string ScoreNow()
{
    std::string bytes(ScoreFileBytes, '\0');
    WriteScoreBytes(scoreTable, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

std::string ReplayNow()
{
    std::string bytes(ReplayFileBytes, '\0');
    WriteReplayBytes(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

std::string FileIn(const fs::path& dir, const char* name)
{
    return fs::exists(dir / name) ? testfiles::ReadFile(dir / name) : "(none)";
}

// A game folder with the lost game's ranking.
void MakeFolder(const fs::path& dir)
{
    runnertest::MakeGameFolder(dir);
    testfiles::WriteFile(dir / "score.dat", Fixture().score);
}

Scenario LostGameRun(const fs::path& dir, int frames)
{
    Scenario run;
    run.dir = dir.string();
    run.frames = frames;
    run.padWords = Fixture().words;
    run.skipDrawing = true;
    return run;
}

// The lost game played once through the ranking's insertion: the frames of
// its end and the files as they stood then.
struct Reference {
    int fatalHit = 0;       // the last life lost
    int gameOver = 0;       // the game-over scene's first frame
    int openRanking = 0;    // the ranking's opening's first frame
    int rankingTook = 0;    // the ranking's first frame, which takes the score
    int replayWritten = 0;  // the frame replay.dat first stood in the folder
    int scoreChanged = 0;   // the frame score.dat first changed
    int rankingChanged = 0; // the frame the ranking in memory first changed
    std::string replay;     // replay.dat as the game over's first frame left it
    std::string replayThen; // the replay in memory then
    std::string score;      // score.dat as it first changed
    std::string scoreThen;  // the ranking in memory when it took the score
    std::string ranked;     // score.dat as the ranking's frame left it
};

const Reference& LostGameReference()
{
    static const Reference reference = [] {
        Reference r;
        testfiles::TempFolder dir;
        MakeFolder(dir.path);
        Scenario run = LostGameRun(dir.path, 2000);
        run.everyFrame = [&](const ScenarioFrame& f) {
            if (r.fatalHit == 0 && gameState.scene == ScenePlay && gameState.lives < 0)
                r.fatalHit = f.frame;
            if (r.gameOver == 0 && saveReplayOnExit == 1) {
                r.gameOver = f.frame;
                r.replayThen = ReplayNow();
            }
            if (r.openRanking == 0 && gameState.scene == SceneOpenRanking)
                r.openRanking = f.frame;
            if (r.rankingChanged == 0 && ScoreNow() != Fixture().score)
                r.rankingChanged = f.frame;
            if (r.rankingTook == 0 && gameState.scene == SceneRanking && rankingInserted == 1) {
                r.rankingTook = f.frame;
                r.scoreThen = ScoreNow();
                r.ranked = FileIn(dir.path, "score.dat");
                HeadlessSetQuitFrame(f.frame + 1);
            }
            if (r.replayWritten == 0 && fs::exists(dir.path / "replay.dat")) {
                r.replayWritten = f.frame;
                r.replay = FileIn(dir.path, "replay.dat");
            }
            if (r.scoreChanged == 0 && FileIn(dir.path, "score.dat") != Fixture().score) {
                r.scoreChanged = f.frame;
                r.score = FileIn(dir.path, "score.dat");
            }
        };
        RunScenario(run);
        return r;
    }();
    return reference;
}

class SavesAsPlayed : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Fixture().error.empty()) << Fixture().error;
        const Reference& r = LostGameReference();
        ASSERT_TRUE(r.fatalHit > 0 && r.gameOver > r.fatalHit && r.openRanking > r.gameOver &&
                    r.rankingTook > r.openRanking)
            << "the lost game did not reach the ranking";
    }
};

// Nothing waits for the ranking or the exit: in the game over's first frame
// the score is on the disk at the rank the ranking gives it, byte for byte the
// file the ranking saves, and the replay is whole (the recording's last word
// is that frame's). So a game killed from then on keeps both. The ranking in
// memory, which the screen shows, still takes the score only in its own frame.
TEST_F(SavesAsPlayed, FinishedGameIsOnTheDiskInTheFrameItEnds)
{
    const Reference& r = LostGameReference();
    EXPECT_EQ(r.replayWritten, r.gameOver);
    EXPECT_EQ(r.replay, r.replayThen);
    EXPECT_EQ(r.scoreChanged, r.gameOver);
    EXPECT_EQ(r.score, r.scoreThen);
    EXPECT_EQ(r.ranked, r.scoreThen);
    EXPECT_EQ(r.rankingChanged, r.rankingTook);
    const int32_t ranking[RankingRows] = {100, 80, 75, 50, 25};
    for (int row = 0; row < RankingRows; row++) {
        int32_t score = 0;
        std::memcpy(&score, r.score.data() + row * 4 * (1 + ScoreExtraWords), 4);
        EXPECT_EQ(score, ranking[row]) << "row " << row;
    }
}

// After the finished game, the next one is started and quit before its end,
// at its ship select or in its play: "replay.dat" still holds the finished
// game, byte for byte, and "score.dat" the ranking with its score.
TEST_F(SavesAsPlayed, NextGameQuitBeforeItsEndLeavesTheFinishedOne)
{
    const Reference& r = LostGameReference();
    struct Case {
        const char* where;
        int32_t scene;
        int framesIn; // frames run in the scene before the quit
    };
    const Case cases[] = {{"ship select", SceneShipSelect, 10}, {"play", ScenePlay, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        testfiles::TempFolder dir;
        MakeFolder(dir.path);
        int inScene = 0;
        bool nextGameRecorded = false;
        Scenario run = LostGameRun(dir.path, 20000);
        run.everyFrame = [&](const ScenarioFrame& f) {
            if (f.frame < r.rankingTook)
                return;
            // From the ranking on, a button every second frame in the scenes
            // that wait for one: the ranking, the title, the ship select.
            const bool waits = gameState.scene == SceneRanking || gameState.scene == SceneTitle ||
                               (gameState.scene == SceneShipSelect && c.scene == ScenePlay);
            HeadlessSetPadWord(f.frame + 1, waits && f.frame % 2 == 0 ? PadButton2 : 0);
            if (gameState.scene == c.scene && ++inScene == c.framesIn) {
                nextGameRecorded = inputMode == InputRecord && ReplayNow() != r.replay;
                HeadlessSetQuitFrame(f.frame + 1);
            }
        };
        ASSERT_EQ(RunScenario(run), 0);
        EXPECT_EQ(inScene, c.framesIn);
        EXPECT_TRUE(nextGameRecorded);
        EXPECT_EQ(FileIn(dir.path, "replay.dat"), r.replay);
        EXPECT_EQ(FileIn(dir.path, "score.dat"), r.score);
    }
}

// Quit between the end of the game and the ranking's insertion, the score
// goes into "score.dat" where the ranking would have put it: the file is the
// one the ranking saved. Quit while lives are left, the game has not ended
// and the ranking stays as it was.
TEST_F(SavesAsPlayed, GameQuitBeforeTheRankingKeepsItsScoreAtItsRank)
{
    const Reference& r = LostGameReference();
    struct Case {
        const char* where;
        int lastFrame;
        bool ranked;
    };
    const Case cases[] = {
        {"play with lives left", r.fatalHit - 100, false},
        {"the last life's explosion", r.fatalHit + 20, true},
        {"the game over's first frame", r.gameOver, true},
        {"game over", r.gameOver + 100, true},
        {"the ranking's opening", r.openRanking + 10, true},
        {"the ranking, before it took the score", r.rankingTook - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        testfiles::TempFolder dir;
        MakeFolder(dir.path);
        ASSERT_EQ(RunScenario(LostGameRun(dir.path, c.lastFrame)), 0);
        EXPECT_EQ(FileIn(dir.path, "score.dat"), c.ranked ? r.score : Fixture().score);
    }
}

// A ranking the player made read-only: the title and the HUD show it, the
// ranking takes the score for this run, and the file is left as it was, which
// the log says once.
TEST_F(SavesAsPlayed, ReadOnlyRankingIsReadAndKept)
{
    const Reference& r = LostGameReference();
    testfiles::TempFolder dir;
    MakeFolder(dir.path);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(dir.path / "score.dat", readOnly);
    std::vector<int32_t> startRanking;
    Scenario run = LostGameRun(dir.path, r.rankingTook + 30);
    run.atFrame[0] = [&](const ScenarioFrame&) {
        for (int i = 0; i < RankingRows; i++)
            startRanking.push_back(scoreTable[i].score);
    };
    ASSERT_EQ(RunScenario(run), 0);
    EXPECT_EQ(startRanking, (std::vector<int32_t>{100, 75, 50, 25, 10}));
    EXPECT_EQ(ScoreNow(), r.scoreThen);
    EXPECT_EQ(FileIn(dir.path, "score.dat"), Fixture().score);
    EXPECT_EQ(fs::status(dir.path / "score.dat").permissions(), readOnly);
    EXPECT_EQ(FileIn(dir.path, "replay.dat"), r.replay);
    const std::string log = FileIn(dir.path, "AppLog.txt");
    const std::string line =
        "Not saving score.dat in " + dir.path.string() + ": it is read-only and kept as it is\n";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
}

// A player who cannot write the game's folder (here not theirs, as another
// user than its owner; or read-only by its mode): the game plays on, and each
// save that cannot be written says so once on stderr, with the file, the
// folder and the reason, and that the log cannot be written either. Nothing
// in the folder changes.
TEST_F(SavesAsPlayed, UnwritableFolderSaysWhyOnStderr)
{
    const Reference& r = LostGameReference();
    testfiles::TempFolder dir;
    MakeFolder(dir.path);
    std::set<std::string> before;
    for (const auto& entry : fs::directory_iterator(dir.path))
        before.insert(entry.path().filename().string());
    chmod(dir.path.c_str(), geteuid() == 0 ? 0755 : 0555);
    const Scenario run = LostGameRun(dir.path, r.rankingTook + 30);
    const testfiles::OtherUserRun other =
        testfiles::RunAsOtherUser([&] { return RunScenario(run); });
    chmod(dir.path.c_str(), 0755);
    if (!other.skipped.empty())
        GTEST_SKIP() << other.skipped;

    EXPECT_EQ(other.result, 0) << other.stderrText;
    const std::string in = " in " + dir.path.string() + " (Permission denied): ";
    const std::string lines[] = {
        "Cannot save replay.dat" + in + "no file can be made beside it\n",
        "(not in AppLog.txt, which cannot be written here: Permission denied)\n",
        "Cannot save score.dat" + in,
    };
    const std::string& said = other.stderrText;
    for (const std::string& line : lines) {
        const size_t at = said.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\nnot in:\n" << said;
        EXPECT_EQ(said.find(line, at + 1), std::string::npos) << line << "\ntwice in:\n" << said;
    }
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(dir.path))
        after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before);
    EXPECT_EQ(FileIn(dir.path, "score.dat"), Fixture().score);
}

// The game in its window (SDL's dummy video driver) hung up on as its frame
// loop begins: no frame runs, and the shutdown writes the saves. At the title
// the ranking is written back as it was; in the ranking's first frame, before
// it took the score, the score goes in where the ranking would have put it.
// The replay of an earlier game is left alone.
TEST_F(SavesAsPlayed, HangUpEndsTheGameWithTheSavesWritten)
{
    const Reference& r = LostGameReference();
    struct Case {
        const char* where;
        int32_t scene;
        int32_t score;
        const std::string* saved;
    };
    const Case cases[] = {
        {"the title", SceneTitle, 0, &Fixture().score},
        {"the ranking", SceneRanking, 80, &r.score},
    };
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string oldRuntime = runtime ? runtime : "";
    const fs::path start = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        testfiles::TempFolder dir;
        testfiles::WriteFile(dir.path / "score.dat", Fixture().score);
        testfiles::WriteFile(dir.path / "replay.dat", r.replay);
        setenv("XDG_RUNTIME_DIR", dir.path.c_str(), 1); // a usable one: the libraries look there
        fs::current_path(dir.path);
        static const Case* hungUpIn;
        hungUpIn = &c;
        frameLoopStartHook = [] {
            gameState.scene = hungUpIn->scene;
            gameState.score = hungUpIn->score;
            std::raise(SIGHUP);
        };
        ZeroAllRecords();
        SelectHeadlessBackend(false);
        const int result = GameMain();
        SelectHeadlessBackend(true);
        frameLoopStartHook = nullptr;
        fs::current_path(start);
        EXPECT_EQ(result, 0) << FileIn(dir.path, "AppLog.txt");
        EXPECT_EQ(gameState.idleTimer, 0) << "a frame ran";
        EXPECT_EQ(FileIn(dir.path, "score.dat"), *c.saved);
        EXPECT_EQ(FileIn(dir.path, "replay.dat"), r.replay);
    }
    if (runtime)
        setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

} // namespace

// Saves survive a kill: the headless game is started many times and killed
// with SIGKILL at random moments while it writes its save files, the replay
// in the first frame of a game over and the ranking at exit. After every
// kill, "score.dat" and "replay.dat" are each the whole old file or the
// whole new one. A game killed as soon as its replay is in place, in the
// game over's first frame or the ending's, has its score in "score.dat".
#include "common/records.h"
#include "headless/scenario.h"
#include "headless/snapshot.h"
#include "platform/headless.h"
#include "shell/save_files.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Runs = 100;

// Old and new contents of both files: every byte differs.
struct Contents {
    std::string score;
    std::string replay;
};

Contents Pattern(uint32_t seed)
{
    Contents c;
    for (int i = 0; i < SavedScoreRecords * (1 + ScoreExtraWords); i++) {
        testfiles::PutU32(c.score, seed * 0x01010101u + static_cast<uint32_t>(i));
    }
    for (int i = 0; i <= ReplayCapacity; i++) {
        testfiles::PutU32(c.replay, seed * 0x01010101u + static_cast<uint32_t>(i));
    }
    return c;
}

std::string Le(int32_t v)
{
    std::string s;
    testfiles::PutU32(s, static_cast<uint32_t>(v));
    return s;
}

// The records' snapshot, with these words in the replay buffer. Its frame is
// 0, whatever runs in this process left, so the runner's frames count from it.
std::vector<uint8_t> SnapshotWithReplay(std::vector<int32_t> replay)
{
    PlatformState platform = SavePlatformState();
    platform.frame = 0;
    platform.clockReads = 0;
    LoadPlatformState(platform);
    replayBuffer = replay.data();
    std::vector<uint8_t> blob = SaveGameSnapshot();
    replayBuffer = nullptr;
    return blob;
}

// A snapshot of a game that has just ended, whose ranking and replay are the
// new contents: the runner loads it, runs the game over's first frame, which
// saves the replay, and exits, saving the ranking. Its score of 0 does not
// enter the ranking.
std::vector<uint8_t> SnapshotWriting(const Contents& c)
{
    ZeroAllRecords();
    gameState.scene = SceneGameOver;
    gameState.stage = 1;
    inputMode = InputLive;
    auto word = [](const std::string& bytes, size_t k) {
        int32_t v;
        std::memcpy(&v, bytes.data() + 4 * k, 4);
        return v;
    };
    for (int i = 0; i < SavedScoreRecords; i++) {
        scoreTable[i].score = word(c.score, i * (1 + ScoreExtraWords));
        for (int e = 0; e < ScoreExtraWords; e++) {
            scoreTable[i].extra[e] = word(c.score, i * (1 + ScoreExtraWords) + 1 + e);
        }
    }
    replayLength = word(c.replay, 0);
    std::vector<int32_t> replay(ReplayCapacity);
    for (int k = 0; k < ReplayCapacity; k++) {
        replay[k] = word(c.replay, k + 1);
    }
    return SnapshotWithReplay(std::move(replay));
}

constexpr int32_t EndScore = 35000; // third in the ranking below

// A snapshot of the frame before a game ends with EndScore: the next frame is
// the game over's first (scene SceneGameOver) or the ending's, the stage-3
// script's last step (scene ScenePlay). Each record's extra words carry its
// row, so the file shows whole records moved down.
std::vector<uint8_t> SnapshotBeforeTheEnd(int32_t scene)
{
    ZeroAllRecords();
    for (int row = 0; row < SavedScoreRecords; row++) {
        scoreTable[row].score = row < RankingRows ? 50000 - 10000 * row : 100 + row;
        for (int e = 0; e < ScoreExtraWords; e++) {
            scoreTable[row].extra[e] = 1000 * (row + 1) + e;
        }
    }
    gameState.scene = scene;
    gameState.score = EndScore;
    if (scene == ScenePlay) {
        gameState.stage = 3;
        gameState.scriptPos = 279;
        gameState.scriptDivider = 5;
        gameState.lives = 2;
        inputMode = InputRecord;
    } else {
        gameState.stage = 1;
        gameState.lives = -1;
        inputMode = InputLive;
    }
    replayLength = 100;
    return SnapshotWithReplay(std::vector<int32_t>(ReplayCapacity, PadButton1));
}

// "score.dat" as the ranking saves it in the frame it takes the score, the
// game played on from the snapshot in the test's own process.
std::string RankingSaved(const fs::path& dir, const std::vector<uint8_t>& snapshot)
{
    std::string saved;
    Scenario run;
    run.dir = dir.string();
    run.startState = snapshot;
    run.frames = 2000;
    run.skipDrawing = true;
    run.everyFrame = [&](const ScenarioFrame& f) {
        if (saved.empty() && gameState.scene == SceneRanking && rankingInserted == 1) {
            saved = testfiles::ReadFile(dir / "score.dat");
            HeadlessSetQuitFrame(f.frame + 1);
        }
    };
    EXPECT_EQ(RunScenario(run), 0);
    return saved;
}

bool IsSaveFileEvent(const inotify_event& e)
{
    const std::string name = e.len ? e.name : "";
    return name.rfind("score.dat", 0) == 0 || name.rfind("replay.dat", 0) == 0;
}

// What a run of the runner did to the save files.
struct SavesSeen {
    int changes = 0;                  // changes to a save file
    std::vector<std::string> renamed; // the save files put in place, in order
    bool killed = false;              // it died by the kill, not at its own exit
};

// Starts the runner on the snapshot in dir for `frames` frames and kills it
// right after the change to a save file there from which killNow holds (none:
// never); returns what it saw.
SavesSeen RunAndKill(const fs::path& dir, const fs::path& snapshot, int frames,
                     const std::function<bool(const SavesSeen&)>& killNow, int delayMicroseconds)
{
    const int watch = inotify_init1(IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    inotify_add_watch(watch, dir.c_str(),
                      IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO);
    const std::string lastFrame = std::to_string(frames);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(SHMUP_HEADLESS_EXE, "shmup-headless", "--dir", dir.c_str(), "--frames",
              lastFrame.c_str(), "--load-state", snapshot.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    SavesSeen run;
    bool killSent = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            const ssize_t n = read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (IsSaveFileEvent(*e)) {
                    run.changes++;
                    if ((e->mask & IN_MOVED_TO) != 0) {
                        run.renamed.emplace_back(e->name);
                    }
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
            if (!killSent && killNow && killNow(run)) {
                if (delayMicroseconds > 0) {
                    usleep(static_cast<useconds_t>(delayMicroseconds));
                }
                kill(pid, SIGKILL);
                killSent = true;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (!killSent) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the runner failed";
            }
            break;
        }
    }
    close(watch);
    return run;
}

class SaveKill : public ::testing::Test {
  protected:
    testfiles::TempFolder game;
    testfiles::TempFolder outside;
    fs::path snapshot = outside.path / "state.bin";
    Contents before = Pattern(1);
    Contents after = Pattern(2);

    void SetUp() override
    {
        const std::vector<uint8_t> blob = SnapshotWriting(after);
        testfiles::WriteFile(snapshot, std::string(blob.begin(), blob.end()));
    }

    // The old files in place and nothing else of the game's.
    void PutOldFiles()
    {
        for (const auto& entry : fs::directory_iterator(game.path)) {
            fs::remove(entry.path());
        }
        testfiles::WriteFile(game.path / "score.dat", before.score);
        testfiles::WriteFile(game.path / "replay.dat", before.replay);
    }

    // "old", "new" or what else the file holds.
    std::string Which(const char* name, const std::string& old, const std::string& now)
    {
        const std::string bytes = testfiles::ReadFile(game.path / name);
        if (bytes == old) {
            return "old";
        }
        if (bytes == now) {
            return "new";
        }
        return "broken (" + std::to_string(bytes.size()) + " bytes)";
    }
};

TEST_F(SaveKill, EachSaveFileIsTheWholeOldOrTheWholeNewOne)
{
    ASSERT_NE(before.score, after.score);
    ASSERT_EQ(Le(static_cast<int32_t>(0x01010101)), before.replay.substr(0, 4));

    // A run left alone: the new files, and how many changes a save makes.
    PutOldFiles();
    const int changes = RunAndKill(game.path, snapshot, 1, nullptr, 0).changes;
    ASSERT_EQ(Which("score.dat", before.score, after.score), "new");
    ASSERT_EQ(Which("replay.dat", before.replay, after.replay), "new");
    ASSERT_GE(changes, 10) << "the save is made of too few steps to kill it between them";

    std::mt19937 random(20240601);
    std::map<std::string, int> outcomes;
    int leftTemporary = 0;
    for (int run = 0; run < Runs; run++) {
        PutOldFiles();
        const int killAt = 1 + static_cast<int>(random() % static_cast<uint32_t>(changes));
        const int delay = static_cast<int>(random() % 3) * static_cast<int>(random() % 1000);
        RunAndKill(
            game.path, snapshot, 1, [&](const SavesSeen& r) { return r.changes >= killAt; }, delay);
        const std::string score = Which("score.dat", before.score, after.score);
        const std::string replay = Which("replay.dat", before.replay, after.replay);
        ASSERT_TRUE(score != "broken" && score.rfind("broken", 0) != 0)
            << "score.dat after the kill at change " << killAt << ": " << score;
        ASSERT_TRUE(replay.rfind("broken", 0) != 0)
            << "replay.dat after the kill at change " << killAt << ": " << replay;
        outcomes["replay " + replay + ", score " + score]++;
        for (const char* name : {"score.dat.tmp", "replay.dat.tmp"}) {
            leftTemporary += fs::exists(game.path / name) ? 1 : 0;
        }
    }
    std::string summary;
    for (const auto& [what, count] : outcomes) {
        summary += what + ": " + std::to_string(count) + "; ";
    }
    summary += "a half-written temporary file left by " + std::to_string(leftTemporary);
    RecordProperty("outcomes", summary);
    std::printf("%d kills: %s\n", Runs, summary.c_str());
    // The kills landed all through the save, not only before or after it.
    EXPECT_GE(leftTemporary, Runs / 10) << summary;
    EXPECT_GE(outcomes["replay old, score old"], 1) << summary;
    EXPECT_GE(outcomes["replay new, score old"], 1) << summary;
}

// Killed right after "replay.dat" is put in place, in the frame the game
// ends (the runner would play on through game over or the ranking), the game
// has already put its score in "score.dat" at its rank: the file the ranking
// saves when it takes the score, byte for byte.
TEST_F(SaveKill, GameKilledOnceItsReplayIsInPlaceKeepsItsScore)
{
    struct Case {
        const char* frame;
        int32_t sceneBefore;
    };
    const Case cases[] = {{"the game over's first", SceneGameOver}, {"the ending's", ScenePlay}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::vector<uint8_t> blob = SnapshotBeforeTheEnd(c.sceneBefore);
        testfiles::WriteFile(snapshot, std::string(blob.begin(), blob.end()));
        PutOldFiles();
        const std::string ranked = RankingSaved(game.path, blob);
        ASSERT_EQ(ranked.size(), ScoreFileBytes);
        int32_t third = 0;
        std::memcpy(&third, ranked.data() + 2 * 4 * (1 + ScoreExtraWords), 4);
        ASSERT_EQ(third, EndScore);

        PutOldFiles();
        const SavesSeen run = RunAndKill(
            game.path, snapshot, 20000,
            [](const SavesSeen& r) {
                return std::find(r.renamed.begin(), r.renamed.end(), "replay.dat") !=
                       r.renamed.end();
            },
            0);
        EXPECT_TRUE(run.killed);
        EXPECT_EQ(testfiles::ReadFile(game.path / "score.dat"), ranked);
        EXPECT_NE(testfiles::ReadFile(game.path / "replay.dat"), before.replay);
        // The score first, so that no kill can fall between a replay in place
        // and its score.
        ASSERT_GE(run.renamed.size(), 2u);
        EXPECT_EQ(run.renamed[0], "score.dat");
        EXPECT_EQ(run.renamed[1], "replay.dat");
    }
}

} // namespace

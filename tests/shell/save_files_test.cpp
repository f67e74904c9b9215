#include "common/records.h"
#include "shell/other_user.h"
#include "shell/ranking.h"
#include "shell/save_files.h"
#include "shell/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

constexpr size_t ScoreFileSize = 308;
constexpr size_t ReplayFileSize = 4 + 4 * ReplayCapacity;
static_assert(ScoreFileBytes == ScoreFileSize && ReplayFileBytes == ReplayFileSize);

Bytes ReadFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const char* name, const Bytes& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes LeWords(const std::vector<int32_t>& words)
{
    Bytes bytes;
    for (int32_t word : words) {
        shelltest::PutLe(bytes, static_cast<uint32_t>(word), 4);
    }
    return bytes;
}

std::string TextOf(const char* name)
{
    const Bytes bytes = ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
}

int32_t WordAt(const Bytes& bytes, size_t offset)
{
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        word |= uint32_t{bytes[offset + i]} << (8 * i);
    }
    return static_cast<int32_t>(word);
}

class SaveFilesTest : public ::testing::Test {
  protected:
    shelltest::ScratchFolder folder;

    void SetUp() override
    {
        ZeroAllRecords();
        folder.Enter();
    }

    void TearDown() override
    {
        std::free(replayBuffer);
        replayBuffer = nullptr;
        folder.Leave();
    }

    // Every saved word differs, records 5 and 6 and the extra words included.
    static void FillTables()
    {
        for (int i = 0; i < SavedScoreRecords; ++i) {
            scoreTable[i].score = 100000 - 1000 * i;
            for (int e = 0; e < ScoreExtraWords; ++e) {
                scoreTable[i].extra[e] = (i * 100 + e) * (e % 2 ? -1 : 1) - 0x01020300;
            }
        }
        for (int k = 0; k < ReplayCapacity; ++k) {
            replayBuffer[k] = k * 7919 - 0x10000;
        }
        replayLength = 1234;
    }
};

TEST_F(SaveFilesTest, MissingFilesGiveDefaultRankingAndEmptyReplay)
{
    replayCursor = 17;
    saveReplayOnExit = 1;
    ReadSaveFiles();
    const int32_t defaults[] = {15000, 12000, 9000, 6000, 3000};
    for (int i = 0; i < ScoreTableRecords; ++i) {
        EXPECT_EQ(scoreTable[i].score, i < 5 ? defaults[i] : 0);
        for (int32_t extra : scoreTable[i].extra) {
            EXPECT_EQ(extra, 0);
        }
    }
    ASSERT_NE(replayBuffer, nullptr);
    EXPECT_EQ(replayLength, 0);
    EXPECT_EQ(replayBuffer[0], 0);
    EXPECT_EQ(replayBuffer[ReplayCapacity - 1], 0);
    EXPECT_EQ(replayCursor, 17); // set only when a replay was read
    EXPECT_EQ(saveReplayOnExit, 0);

    // The first exit creates the ranking, not the replay.
    WriteSaveFiles();
    EXPECT_EQ(ReadFile("score.dat").size(), ScoreFileSize);
    EXPECT_FALSE(fs::exists("replay.dat"));
}

TEST_F(SaveFilesTest, RoundTripIsLittleEndianAndByteForByte)
{
    ReadSaveFiles();
    int32_t* buffer = replayBuffer;
    FillTables();
    scoreTable[7].score = 77; // records 7..9 are never saved
    WriteSaveFiles();
    WriteReplayFile();

    Bytes score = ReadFile("score.dat");
    Bytes replay = ReadFile("replay.dat");
    ASSERT_EQ(score.size(), ScoreFileSize);
    ASSERT_EQ(replay.size(), ReplayFileSize);
    EXPECT_EQ(score[0], 0xA0); // 100000 = 0x000186A0
    EXPECT_EQ(score[1], 0x86);
    EXPECT_EQ(score[2], 0x01);
    EXPECT_EQ(score[3], 0x00);
    for (int i = 0; i < SavedScoreRecords; ++i) {
        EXPECT_EQ(WordAt(score, 44 * i), scoreTable[i].score);
        for (int e = 0; e < ScoreExtraWords; ++e) {
            EXPECT_EQ(WordAt(score, 44 * i + 4 + 4 * e), scoreTable[i].extra[e]);
        }
    }
    EXPECT_EQ(WordAt(replay, 0), 1234);
    EXPECT_EQ(WordAt(replay, 4), -0x10000);
    EXPECT_EQ(WordAt(replay, 4 + 4 * (ReplayCapacity - 1)), replayBuffer[ReplayCapacity - 1]);

    ScoreRecord saved[SavedScoreRecords];
    std::copy(scoreTable, scoreTable + SavedScoreRecords, saved);
    ZeroAllRecords();
    replayCursor = 9;
    ReadSaveFiles();
    EXPECT_EQ(replayBuffer, buffer); // allocated once for the run
    EXPECT_EQ(replayLength, 1234);
    EXPECT_EQ(replayCursor, 0);
    for (int i = 0; i < SavedScoreRecords; ++i) {
        EXPECT_EQ(scoreTable[i].score, saved[i].score);
        for (int e = 0; e < ScoreExtraWords; ++e) {
            EXPECT_EQ(scoreTable[i].extra[e], saved[i].extra[e]);
        }
    }
    EXPECT_EQ(scoreTable[7].score, 0);
    WriteSaveFiles();
    WriteReplayFile();
    EXPECT_EQ(ReadFile("score.dat"), score);
    EXPECT_EQ(ReadFile("replay.dat"), replay);
    EXPECT_FALSE(fs::exists("score.dat.tmp"));
    EXPECT_FALSE(fs::exists("replay.dat.tmp"));
}

// A short file fills what its bytes cover, a partial word only its low bytes;
// the rest keeps its value, and a short ranking gets no defaults.
TEST_F(SaveFilesTest, ShortFilesFillWhatTheyCover)
{
    WriteFile("score.dat", {0x10, 0x27, 0, 0, 0x34, 0x12});
    WriteFile("replay.dat", {5, 0, 0, 0, 0x20, 0, 0, 0, 0x11, 0x01});
    ReadSaveFiles();
    EXPECT_EQ(scoreTable[0].score, 10000);
    EXPECT_EQ(scoreTable[0].extra[0], 0x1234);
    EXPECT_EQ(scoreTable[0].extra[1], 0);
    EXPECT_EQ(scoreTable[1].score, 0);
    EXPECT_EQ(replayLength, 5);
    EXPECT_EQ(replayBuffer[0], 0x20);
    EXPECT_EQ(replayBuffer[1], 0x111);
    EXPECT_EQ(replayBuffer[2], 0);

    struct Case {
        Bytes score;
        Bytes replay;
        int32_t firstScore;
        int32_t length;
    };
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{0xFF, 0xFF, 0xFF, 0xFF}, {0x02, 0x01}, -1, 0x102},
        {{0x01}, {0xFF, 0xFF, 0xFF, 0x7F}, 1, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        ZeroAllRecords();
        WriteFile("score.dat", c.score);
        WriteFile("replay.dat", c.replay);
        ReadSaveFiles();
        EXPECT_EQ(scoreTable[0].score, c.firstScore);
        EXPECT_EQ(scoreTable[4].score, 0);
        EXPECT_EQ(replayLength, c.length);
        EXPECT_EQ(replayBuffer[0], 0);
    }
}

// In memory, each byte replaces the byte of the word it covers: a short file
// changes only what it reaches, part of a word included, and the score words
// past it keep their values; bytes past the file's size are ignored.
TEST_F(SaveFilesTest, BytesInMemoryFillWhatTheyCover)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int32_t score0;
        int32_t extra0;
        int32_t length;
        int32_t firstMove;
    };
    const Case cases[] = {
        {"nothing", {}, 0x11223344, 0x55667788, 0, 0},
        {"one byte", {0xAA}, 0x112233AA, 0x55667788, 0xAA, 0},
        {"a word and a half", {1, 0, 0, 0, 0xBB, 0xCC}, 1, 0x5566CCBB, 1, 0xCCBB},
    };
    ReadSaveFiles();
    for (const Case& c : cases) {
        scoreTable[0].score = 0x11223344;
        scoreTable[0].extra[0] = 0x55667788;
        scoreTable[6].extra[9] = 66;
        std::fill(replayBuffer, replayBuffer + ReplayCapacity, 0x5A5A);
        replayLength = 99;
        replayCursor = 99;
        ReadScoreBytes(c.bytes.data(), c.bytes.size());
        ReadReplayBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(scoreTable[0].score, c.score0) << c.what;
        EXPECT_EQ(scoreTable[0].extra[0], c.extra0) << c.what;
        EXPECT_EQ(scoreTable[6].extra[9], 66) << c.what;
        // The replay is emptied first: what the bytes do not reach is 0.
        EXPECT_EQ(replayLength, c.length) << c.what;
        EXPECT_EQ(replayBuffer[0], c.firstMove) << c.what;
        EXPECT_EQ(replayBuffer[ReplayCapacity - 1], 0) << c.what;
        EXPECT_EQ(replayCursor, 0) << c.what;
    }

    // Longer than the files: the last word of each is the last one read.
    std::vector<int32_t> words(ReplayCapacity + 3, 0x33);
    words[76] = 76;
    words[77] = 77;
    words[ReplayCapacity] = 0x44;
    const Bytes bytes = LeWords(words);
    ReadScoreBytes(bytes.data(), bytes.size());
    ReadReplayBytes(bytes.data(), bytes.size());
    EXPECT_EQ(scoreTable[6].extra[9], 76);
    EXPECT_EQ(scoreTable[7].score, 0);
    EXPECT_EQ(replayBuffer[ReplayCapacity - 1], 0x44);

    // Written back in memory, the files hold the words read, little-endian.
    Bytes score(ScoreFileBytes);
    Bytes replay(ReplayFileBytes);
    WriteScoreBytes(scoreTable, score.data());
    WriteReplayBytes(replay.data());
    EXPECT_TRUE(std::equal(score.begin(), score.end(), bytes.begin()));
    EXPECT_TRUE(std::equal(replay.begin(), replay.end(), bytes.begin()));
}

// A file that cannot be read (here a folder in its place) reads as a missing
// one: the default ranking, an empty replay, each said with the reason.
// Neither folder is replaced.
TEST_F(SaveFilesTest, UnreadableFilesReadAsMissing)
{
    fs::create_directory("score.dat");
    fs::create_directory("replay.dat");
    ::testing::internal::CaptureStderr();
    ReadSaveFiles();
    EXPECT_EQ(scoreTable[0].score, 15000);
    EXPECT_EQ(scoreTable[4].score, 3000);
    EXPECT_EQ(replayLength, 0);
    EXPECT_EQ(replayBuffer[0], 0);
    WriteSaveFiles();
    WriteReplayFile();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory("score.dat"));
    EXPECT_TRUE(fs::is_directory("replay.dat"));
    const std::string in = " in " + fs::current_path().string();
    const std::string lines[] = {
        "Cannot read score.dat" + in + " (Is a directory): the default ranking is used",
        "Cannot read replay.dat" + in + " (Is a directory): the demo has no game to show",
        "Cannot save score.dat" + in + ": it is not a plain file",
        "Cannot save replay.dat" + in + ": it is not a plain file",
    };
    const std::string log = TextOf("AppLog.txt");
    for (const std::string& line : lines) {
        EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\nin the log:\n" << log;
        EXPECT_NE(said.find(line + "\n"), std::string::npos) << line << "\non stderr:\n" << said;
    }
}

// A ranking that is there but cannot be read (here written by its player but
// not readable to them) is not lost: the default ranking is shown, and no
// save replaces the file.
TEST_F(SaveFilesTest, UnreadableRankingIsNotReplaced)
{
    const Bytes old = LeWords(std::vector<int32_t>(77, 4242));
    WriteFile("score.dat", old);
    chmod(".", 0777);
    chmod("score.dat", 0200);
    if (geteuid() == 0 && chown("score.dat", testfiles::NobodyId, testfiles::NobodyId) != 0) {
        GTEST_SKIP() << "the file cannot be given to the user nobody";
    }
    const testfiles::OtherUserRun run = testfiles::RunAsOtherUser([] {
        ReadSaveFiles();
        const bool defaults = scoreTable[0].score == 15000;
        WriteSaveFiles();
        return defaults ? 0 : 1;
    });
    chmod("score.dat", 0600);
    if (!run.skipped.empty()) {
        GTEST_SKIP() << run.skipped;
    }
    EXPECT_EQ(run.result, 0) << run.stderrText;
    EXPECT_EQ(ReadFile("score.dat"), old);
    EXPECT_FALSE(fs::exists("score.dat.tmp"));
    const std::string in = " in " + fs::current_path().string();
    EXPECT_EQ(run.stderrText, "Cannot read score.dat" + in +
                                  " (Permission denied): the default ranking is used\n"
                                  "Cannot save score.dat" +
                                  in + ": it could not be read at start, so it is kept as it is\n");
}

// A damaged replay of any size and any length word is read into the buffer and
// written back without going past it.
TEST_F(SaveFilesTest, OversizedReplayReadsOnlyTheBuffer)
{
    std::vector<int32_t> words(ReplayCapacity + 500, 0x33);
    words[0] = -99999;
    words[ReplayCapacity] = 0x44; // the last word that fits
    WriteFile("replay.dat", LeWords(words));
    ReadSaveFiles();
    EXPECT_EQ(replayLength, -99999);
    EXPECT_EQ(replayBuffer[0], 0x33);
    EXPECT_EQ(replayBuffer[ReplayCapacity - 1], 0x44);
    WriteReplayFile();
    Bytes replay = ReadFile("replay.dat");
    ASSERT_EQ(replay.size(), ReplayFileSize);
    EXPECT_EQ(WordAt(replay, 0), -99999);
    EXPECT_EQ(WordAt(replay, ReplayFileSize - 4), 0x44);
}

// A ranking the player made read-only is read, and kept as it is by every
// save, which the log says once; the other file is still written.
TEST_F(SaveFilesTest, ReadOnlyScoreFileIsReadAndKept)
{
    std::vector<int32_t> words(77, 0);
    for (int i = 0; i < SavedScoreRecords; ++i) {
        words[size_t(11 * i)] = 5000 - 1000 * i;
        words[size_t(11 * i + 1)] = 42 + i; // an extra word
    }
    const Bytes old = LeWords(words);
    WriteFile("score.dat", old);
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions("score.dat", readOnly);
    ReadSaveFiles();
    for (int i = 0; i < SavedScoreRecords; ++i) {
        EXPECT_EQ(scoreTable[i].score, 5000 - 1000 * i);
        EXPECT_EQ(scoreTable[i].extra[0], 42 + i);
    }

    scoreTable[0].score = 999999;
    SetSavingInFrames(true);
    SaveRanking();
    SetSavingInFrames(false);
    WriteSaveFiles();
    WriteReplayFile();
    EXPECT_EQ(ReadFile("score.dat"), old);
    EXPECT_EQ(fs::status("score.dat").permissions(), readOnly);
    EXPECT_FALSE(fs::exists("score.dat.tmp"));
    EXPECT_EQ(ReadFile("replay.dat").size(), ReplayFileSize);
    const std::string log = TextOf("AppLog.txt");
    const std::string line = "Not saving score.dat in " + fs::current_path().string() +
                             ": it is read-only and kept as it is\n";
    EXPECT_EQ(log, line);
}

// The exit writes the ranking only: a recording there is a game quit before
// its end, which never replaces the last finished one. The finished game's
// save writes it while saving in frames is on, and never for a demo; before
// it, the ranking as it will be once it takes the score, when the score takes
// a row, leaving the ranking in memory as it was.
TEST_F(SaveFilesTest, ReplayIsSavedOnlyForAFinishedGame)
{
    const Bytes oldReplay = LeWords({3, 1, 2, 3});
    WriteFile("replay.dat", oldReplay);
    ReadSaveFiles();
    replayLength = 50;
    replayBuffer[0] = 0x20;
    saveReplayOnExit = 1;
    inputMode = InputRecord;
    WriteSaveFiles();
    EXPECT_EQ(ReadFile("replay.dat"), oldReplay);
    EXPECT_EQ(ReadFile("score.dat").size(), ScoreFileSize);

    // The default ranking, 15000 down to 3000, in memory; the file differs.
    const Bytes oldScore = LeWords(std::vector<int32_t>(77, 1));
    const int32_t rankedScores[RankingRows] = {15000, 12000, 10000, 9000, 6000};
    std::vector<int32_t> ranked(77);
    for (int row = 0; row < RankingRows; row++)
        ranked[11 * row] = rankedScores[row];
    const Bytes newScore = LeWords(ranked);
    struct Case {
        bool savingInFrames;
        int32_t inputMode;
        int32_t score;
        bool saved;
        bool scoreSaved;
    };
    const Case cases[] = {
        {false, InputLive, 10000, false, false},
        {true, InputPlayback, 10000, false, false},
        {true, InputRecord, 10000, true, true}, // a recording stopped by its limit before the end
        {true, InputLive, 10000, true, true},
        {true, InputLive, 3000, true, false}, // level with the last row: no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputMode);
        SCOPED_TRACE(c.score);
        WriteFile("replay.dat", oldReplay);
        WriteFile("score.dat", oldScore);
        inputMode = c.inputMode;
        gameState.score = c.score;
        SetSavingInFrames(c.savingInFrames);
        ScoreRecord ranked[ScoreTableRecords];
        SaveFinishedGame(RankingWithScore(ranked) ? &ranked : nullptr);
        SetSavingInFrames(false);
        EXPECT_EQ(ReadFile("score.dat"), c.scoreSaved ? newScore : oldScore);
        EXPECT_EQ(scoreTable[2].score, 9000);
        const Bytes replay = ReadFile("replay.dat");
        if (!c.saved) {
            EXPECT_EQ(replay, oldReplay);
            continue;
        }
        ASSERT_EQ(replay.size(), ReplayFileSize);
        EXPECT_EQ(WordAt(replay, 0), 50);
        EXPECT_EQ(WordAt(replay, 4), 0x20);
        EXPECT_EQ(WordAt(replay, 8), 2); // words past the length are whatever the buffer held
    }
}

// Each file is written beside the old one and only then put in its place: a
// write that fails half-way leaves the old file as it was.
TEST_F(SaveFilesTest, FailedWriteLeavesTheOldFile)
{
    Bytes oldReplay = LeWords(std::vector<int32_t>(ReplayCapacity + 1, 0x5A5A));
    Bytes oldScore = LeWords(std::vector<int32_t>(77, 31337));
    WriteFile("replay.dat", oldReplay);
    WriteFile("score.dat", oldScore);
    ReadSaveFiles();
    FillTables();
    const std::string in = " in " + fs::current_path().string();
    ::testing::internal::CaptureStderr();

    // Files may grow to 100000 bytes: the replay fails half-way, the ranking fits.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    WriteReplayFile();
    WriteReplayFile(); // the same problem again is not said again
    WriteSaveFiles();
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(ReadFile("replay.dat"), oldReplay);
    EXPECT_FALSE(fs::exists("replay.dat.tmp"));
    Bytes score = ReadFile("score.dat");
    ASSERT_EQ(score.size(), ScoreFileSize);
    EXPECT_EQ(WordAt(score, 0), 100000);

    // A temporary file that cannot even be made changes nothing either.
    fs::create_directory("score.dat.tmp");
    scoreTable[0].score = 5;
    WriteSaveFiles();
    EXPECT_EQ(WordAt(ReadFile("score.dat"), 0), 100000);

    // Each problem named with its file, its folder and the system's reason,
    // on stderr and in the log alike.
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string expected = "Cannot save replay.dat" + in +
                                 " (File too large): it cannot be written\n"
                                 "Cannot save score.dat" +
                                 in + " (Is a directory): no file can be made beside it\n";
    EXPECT_EQ(said, expected);
    EXPECT_EQ(TextOf("AppLog.txt"), expected);
}

} // namespace

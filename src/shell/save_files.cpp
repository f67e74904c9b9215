#include "shell/save_files.h"

#include "common/records.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

const char* const ScoreFileName = "score.dat";
const char* const ScoreTempName = "score.dat.tmp";
const char* const ReplayFileName = "replay.dat";
const char* const ReplayTempName = "replay.dat.tmp";

constexpr int ScoreRecordWords = 1 + ScoreExtraWords;
constexpr int ScoreFileWords = SavedScoreRecords * ScoreRecordWords;

// Both files are little-endian signed 32-bit words whatever the host order.
// Each byte read replaces the byte of the word it covers, so a short file
// fills exactly what its bytes cover and the rest keeps its value.
void ReadWords(std::FILE* file, int32_t* words, int count)
{
    unsigned char chunk[4096];
    size_t total = static_cast<size_t>(count) * 4;
    size_t offset = 0;
    while (offset < total) {
        size_t wanted = std::min(sizeof chunk, total - offset);
        size_t got = std::fread(chunk, 1, wanted, file);
        for (size_t i = 0; i < got; ++i) {
            size_t at = offset + i;
            unsigned shift = 8 * (at % 4);
            uint32_t word = static_cast<uint32_t>(words[at / 4]);
            word = (word & ~(0xFFu << shift)) | (uint32_t{chunk[i]} << shift);
            words[at / 4] = static_cast<int32_t>(word);
        }
        offset += got;
        if (got < wanted) {
            return;
        }
    }
}

struct WordWriter {
    std::FILE* file;
    unsigned char chunk[4096];
    size_t used;
    bool failed;
};

void FlushWords(WordWriter& writer)
{
    if (writer.used > 0 && std::fwrite(writer.chunk, 1, writer.used, writer.file) != writer.used) {
        writer.failed = true;
    }
    writer.used = 0;
}

void PutWord(WordWriter& writer, int32_t value)
{
    if (writer.used + 4 > sizeof writer.chunk) {
        FlushWords(writer);
    }
    uint32_t word = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        writer.chunk[writer.used++] = static_cast<unsigned char>(word >> (8 * i));
    }
}

void PutScoreWords(WordWriter& writer)
{
    for (int i = 0; i < SavedScoreRecords; ++i) {
        PutWord(writer, scoreTable[i].score);
        for (int32_t extra : scoreTable[i].extra) {
            PutWord(writer, extra);
        }
    }
}

void PutReplayWords(WordWriter& writer)
{
    // The whole buffer goes out whatever the length says.
    PutWord(writer, replayLength);
    for (int k = 0; k < ReplayCapacity; ++k) {
        PutWord(writer, replayBuffer[k]);
    }
}

// A file the player made read-only is kept as it is. The write bit is checked
// as well as the open, so the rule holds for a player with every right too.
bool IsReadOnly(const char* name)
{
    std::error_code error;
    std::filesystem::perms perms = std::filesystem::status(name, error).permissions();
    return !error && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

std::FILE* OpenForUpdate(const char* name)
{
    if (IsReadOnly(name)) {
        return nullptr;
    }
    return std::fopen(name, "rb+");
}

bool MayReplace(const char* name)
{
    std::error_code error;
    if (!std::filesystem::exists(name, error)) {
        return !error;
    }
    std::FILE* file = OpenForUpdate(name);
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

// Writes the whole file beside the old one and renames it over the old one
// only once complete, so a crash or a full disk never leaves half a file.
void WriteFileWhole(const char* name, const char* tempName, void (*putWords)(WordWriter&))
{
    if (!MayReplace(name)) {
        return;
    }
    WordWriter writer{};
    writer.file = std::fopen(tempName, "wb");
    if (writer.file == nullptr) {
        return;
    }
    putWords(writer);
    FlushWords(writer);
    // On the disk before the rename: a crash of the system then leaves the
    // old file or the whole new one, never a renamed empty one.
    bool failed = writer.failed || std::fflush(writer.file) != 0 || std::ferror(writer.file) ||
                  fsync(fileno(writer.file)) != 0;
    failed = std::fclose(writer.file) != 0 || failed;
    if (failed) {
        std::remove(tempName);
        return;
    }
    std::error_code error;
    std::filesystem::perms oldPerms = std::filesystem::status(name, error).permissions();
    if (!error && oldPerms != std::filesystem::perms::unknown) {
        std::filesystem::permissions(tempName, oldPerms, error);
    }
    if (std::rename(tempName, name) != 0) {
        std::remove(tempName);
        return;
    }
    // The rename itself is kept by the folder's entry.
    const int folder = open(".", O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

void ReadScoreFile()
{
    std::FILE* file = OpenForUpdate(ScoreFileName);
    if (file == nullptr) {
        for (int i = 0; i < RankingRows; ++i) {
            scoreTable[i].score = 15000 - 3000 * i;
        }
        return;
    }
    int32_t words[ScoreFileWords];
    for (int i = 0; i < SavedScoreRecords; ++i) {
        words[i * ScoreRecordWords] = scoreTable[i].score;
        std::copy(std::begin(scoreTable[i].extra), std::end(scoreTable[i].extra),
                  words + i * ScoreRecordWords + 1);
    }
    ReadWords(file, words, ScoreFileWords);
    std::fclose(file);
    for (int i = 0; i < SavedScoreRecords; ++i) {
        scoreTable[i].score = words[i * ScoreRecordWords];
        std::copy(words + i * ScoreRecordWords + 1, words + (i + 1) * ScoreRecordWords,
                  scoreTable[i].extra);
    }
}

void ReadReplayFile()
{
    // The one allocation of the run; GameMain releases it with std::free.
    if (replayBuffer == nullptr) {
        replayBuffer = static_cast<int32_t*>(std::calloc(ReplayCapacity, sizeof(int32_t)));
    } else {
        std::fill(replayBuffer, replayBuffer + ReplayCapacity, 0);
    }
    replayLength = 0;
    if (replayBuffer == nullptr) {
        return;
    }
    std::FILE* file = std::fopen(ReplayFileName, "rb");
    if (file == nullptr) {
        return;
    }
    // The length is taken as read; input replay keeps any value inside the buffer.
    ReadWords(file, &replayLength, 1);
    ReadWords(file, replayBuffer, ReplayCapacity);
    std::fclose(file);
    replayCursor = 0;
}

} // namespace

void ReadSaveFiles()
{
    ReadScoreFile();
    ReadReplayFile();
    saveReplayOnExit = 0;
}

void WriteSaveFiles()
{
    if (saveReplayOnExit == 1 && replayBuffer != nullptr) {
        WriteFileWhole(ReplayFileName, ReplayTempName, PutReplayWords);
    }
    WriteFileWhole(ScoreFileName, ScoreTempName, PutScoreWords);
}

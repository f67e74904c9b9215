#include "shell/save_files.h"

#include "common/records.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The largest file's bytes, read or written whole: the game makes no
// allocation for its files.
uint8_t fileBytes[ReplayFileBytes];

// On a little-endian host a word's bytes in memory are its bytes in the file.
constexpr bool HostIsLittleEndian = std::endian::native == std::endian::little;

void PlaceBytes(const uint8_t* bytes, size_t size, int32_t* words, size_t count)
{
    size = std::min(size, count * 4);
    const size_t whole = size / 4;
    if constexpr (HostIsLittleEndian) {
        if (whole > 0) { // no bytes may come as no pointer at all
            std::memcpy(words, bytes, whole * 4);
        }
    } else {
        for (size_t i = 0; i < whole; ++i) {
            const uint8_t* b = bytes + 4 * i;
            words[i] = static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 |
                                            uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
        }
    }
    for (size_t at = whole * 4; at < size; ++at) {
        unsigned shift = 8 * (at % 4);
        uint32_t word = static_cast<uint32_t>(words[at / 4]);
        word = (word & ~(0xFFu << shift)) | (uint32_t{bytes[at]} << shift);
        words[at / 4] = static_cast<int32_t>(word);
    }
}

void PutWords(const int32_t* words, size_t count, uint8_t* bytes)
{
    if constexpr (HostIsLittleEndian) {
        std::memcpy(bytes, words, count * 4);
    } else {
        for (size_t i = 0; i < count; ++i, bytes += 4) {
            const uint32_t word = static_cast<uint32_t>(words[i]);
            bytes[0] = static_cast<uint8_t>(word);
            bytes[1] = static_cast<uint8_t>(word >> 8);
            bytes[2] = static_cast<uint8_t>(word >> 16);
            bytes[3] = static_cast<uint8_t>(word >> 24);
        }
    }
}

void GetScoreWords(int32_t* words)
{
    for (int i = 0; i < SavedScoreRecords; ++i) {
        words[i * ScoreRecordWords] = scoreTable[i].score;
        std::copy(std::begin(scoreTable[i].extra), std::end(scoreTable[i].extra),
                  words + i * ScoreRecordWords + 1);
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
void WriteFileWhole(const char* name, const char* tempName, const uint8_t* bytes, size_t size)
{
    if (!MayReplace(name)) {
        return;
    }
    std::FILE* file = std::fopen(tempName, "wb");
    if (file == nullptr) {
        return;
    }
    // On the disk before the rename: a crash of the system then leaves the
    // old file or the whole new one, never a renamed empty one.
    bool failed = std::fwrite(bytes, 1, size, file) != size || std::fflush(file) != 0 ||
                  std::ferror(file) || fsync(fileno(file)) != 0;
    failed = std::fclose(file) != 0 || failed;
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
    const size_t got = std::fread(fileBytes, 1, ScoreFileBytes, file);
    std::fclose(file);
    ReadScoreBytes(fileBytes, got);
}

void ReadReplayFile()
{
    // The one allocation of the run; GameMain releases it with std::free.
    if (replayBuffer == nullptr) {
        replayBuffer = static_cast<int32_t*>(std::calloc(ReplayCapacity, sizeof(int32_t)));
    }
    replayLength = 0;
    if (replayBuffer == nullptr) {
        return;
    }
    std::FILE* file = std::fopen(ReplayFileName, "rb");
    if (file == nullptr) {
        std::memset(replayBuffer, 0, ReplayCapacity * sizeof(int32_t));
        return;
    }
    // The length is taken as read; input replay keeps any value inside the buffer.
    const size_t got = std::fread(fileBytes, 1, ReplayFileBytes, file);
    std::fclose(file);
    ReadReplayBytes(fileBytes, got);
}

} // namespace

void ReadScoreBytes(const uint8_t* bytes, size_t size)
{
    int32_t words[ScoreFileWords];
    GetScoreWords(words);
    PlaceBytes(bytes, size, words, ScoreFileWords);
    for (int i = 0; i < SavedScoreRecords; ++i) {
        scoreTable[i].score = words[i * ScoreRecordWords];
        std::copy(words + i * ScoreRecordWords + 1, words + (i + 1) * ScoreRecordWords,
                  scoreTable[i].extra);
    }
}

void ReadReplayBytes(const uint8_t* bytes, size_t size)
{
    std::memset(replayBuffer, 0, ReplayCapacity * sizeof(int32_t));
    replayLength = 0;
    PlaceBytes(bytes, size, &replayLength, 1);
    if (size > 4) {
        PlaceBytes(bytes + 4, size - 4, replayBuffer, ReplayCapacity);
    }
    replayCursor = 0;
}

void WriteScoreBytes(uint8_t* bytes)
{
    int32_t words[ScoreFileWords];
    GetScoreWords(words);
    PutWords(words, ScoreFileWords, bytes);
}

void WriteReplayBytes(uint8_t* bytes)
{
    // The whole buffer goes out whatever the length says.
    PutWords(&replayLength, 1, bytes);
    PutWords(replayBuffer, ReplayCapacity, bytes + 4);
}

void ReadSaveFiles()
{
    ReadScoreFile();
    ReadReplayFile();
    saveReplayOnExit = 0;
}

void WriteSaveFiles()
{
    if (saveReplayOnExit == 1 && replayBuffer != nullptr) {
        WriteReplayBytes(fileBytes);
        WriteFileWhole(ReplayFileName, ReplayTempName, fileBytes, ReplayFileBytes);
    }
    WriteScoreBytes(fileBytes);
    WriteFileWhole(ScoreFileName, ScoreTempName, fileBytes, ScoreFileBytes);
}

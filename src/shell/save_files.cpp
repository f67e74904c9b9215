#include "shell/save_files.h"

#include "common/records.h"
#include "platform/platform.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One save file: its name, the temporary file it is written to first, and
// what has been said about it in this run.
struct SaveFile {
    const char* name;
    const char* tempName;
    bool unread;                   // it is there but could not be read
    bool keptSaid;                 // that it is read-only and kept
    char lastSaid[PATH_MAX + 256]; // the last problem said; the same one is not repeated
};

SaveFile scoreFile = {"score.dat", "score.dat.tmp", false, false, ""};
SaveFile replayFile = {"replay.dat", "replay.dat.tmp", false, false, ""};

bool savingInFrames = false;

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

void GetScoreWords(const ScoreRecord (&table)[ScoreTableRecords], int32_t* words)
{
    for (int i = 0; i < SavedScoreRecords; ++i) {
        words[i * ScoreRecordWords] = table[i].score;
        std::copy(std::begin(table[i].extra), std::end(table[i].extra),
                  words + i * ScoreRecordWords + 1);
    }
}

// Says a problem with the file once in a row, naming the folder: the player
// may not know which one the game runs in.
void SayProblem(SaveFile& file, const char* doing, const char* problem, int error)
{
    static char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) {
        std::snprintf(folder, sizeof folder, "the working folder");
    }
    char line[sizeof file.lastSaid];
    std::snprintf(line, sizeof line, "%s %s in %s%s%s%s: %s", doing, file.name, folder,
                  error != 0 ? " (" : "", error != 0 ? std::strerror(error) : "",
                  error != 0 ? ")" : "", problem);
    if (std::strcmp(line, file.lastSaid) != 0) {
        std::snprintf(file.lastSaid, sizeof file.lastSaid, "%s", line);
        LogProblem(line);
    }
}

bool FailSave(SaveFile& file, const char* problem, int error)
{
    SayProblem(file, "Cannot save", problem, error);
    return false;
}

// Reads up to `size` bytes of the file; the count read, or -1 when it cannot
// be read at all (errno says why; ENOENT when there is none).
long ReadFileBytes(const char* name, uint8_t* bytes, size_t size)
{
    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = error;
        return -1;
    }
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, bytes + got, size - got);
        if (n <= 0) {
            break; // what was read stands, as for a short file
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    return static_cast<long>(got);
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the whole file beside the old one and renames it over the old one
// only once complete, so a crash or a full disk never leaves half a file.
// True when the new file is in place.
bool WriteFileWhole(SaveFile& file, const uint8_t* bytes, size_t size)
{
    struct stat old {};
    const bool exists = stat(file.name, &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return FailSave(file, "it is not a plain file", 0);
    }
    // What could not be read is not lost to a save made without it.
    if (exists && file.unread) {
        return FailSave(file, "it could not be read at start, so it is kept as it is", 0);
    }
    // A file the player made read-only is kept as it is. The write bit is
    // checked as well as the open, so the rule holds for a player with every
    // right too.
    if (exists && (old.st_mode & S_IWUSR) == 0) {
        if (!file.keptSaid) {
            file.keptSaid = true;
            SayProblem(file, "Not saving", "it is read-only and kept as it is", 0);
        }
        return false;
    }
    if (exists) {
        const int oldFd = open(file.name, O_WRONLY | O_CLOEXEC);
        if (oldFd < 0) {
            return FailSave(file, "it cannot be written", errno);
        }
        close(oldFd);
    }
    const int fd = open(file.tempName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return FailSave(file, "no file can be made beside it", errno);
    }
    // On the disk before the rename: a crash of the system then leaves the
    // old file or the whole new one, never a renamed empty one.
    bool written = WriteAll(fd, bytes, size) && fsync(fd) == 0;
    int error = errno;
    if (written && exists) {
        fchmod(fd, old.st_mode & 07777);
    }
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(file.tempName);
        return FailSave(file, "it cannot be written", error);
    }
    if (std::rename(file.tempName, file.name) != 0) {
        error = errno;
        unlink(file.tempName);
        return FailSave(file, "it cannot be replaced", error);
    }
    // The rename itself is kept by the folder's entry.
    const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    file.lastSaid[0] = '\0';
    return true;
}

void ReadScoreFile()
{
    // Read-only is fine: the player may keep the ranking so.
    const long got = ReadFileBytes(scoreFile.name, fileBytes, ScoreFileBytes);
    if (got < 0) {
        if (errno != ENOENT) {
            scoreFile.unread = true;
            SayProblem(scoreFile, "Cannot read", "the default ranking is used", errno);
        }
        for (int i = 0; i < RankingRows; ++i) {
            scoreTable[i].score = 15000 - 3000 * i;
        }
        return;
    }
    ReadScoreBytes(fileBytes, static_cast<size_t>(got));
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
    // The length is taken as read; input replay keeps any value inside the buffer.
    const long got = ReadFileBytes(replayFile.name, fileBytes, ReplayFileBytes);
    if (got < 0) {
        if (errno != ENOENT) {
            replayFile.unread = true;
            SayProblem(replayFile, "Cannot read", "the demo has no game to show", errno);
        }
        std::memset(replayBuffer, 0, ReplayCapacity * sizeof(int32_t));
        return;
    }
    ReadReplayBytes(fileBytes, static_cast<size_t>(got));
}

} // namespace

void ReadScoreBytes(const uint8_t* bytes, size_t size)
{
    int32_t words[ScoreFileWords];
    GetScoreWords(scoreTable, words);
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

void WriteScoreBytes(const ScoreRecord (&table)[ScoreTableRecords], uint8_t* bytes)
{
    int32_t words[ScoreFileWords];
    GetScoreWords(table, words);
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
    for (SaveFile* file : {&scoreFile, &replayFile}) {
        file->unread = false;
        file->keptSaid = false;
        file->lastSaid[0] = '\0';
    }
    ReadScoreFile();
    ReadReplayFile();
    saveReplayOnExit = 0;
}

void WriteScoreFile(const ScoreRecord (&table)[ScoreTableRecords])
{
    WriteScoreBytes(table, fileBytes);
    WriteFileWhole(scoreFile, fileBytes, ScoreFileBytes);
}

void WriteSaveFiles()
{
    WriteScoreFile(scoreTable);
}

void WriteReplayFile()
{
    if (replayBuffer == nullptr) {
        return;
    }
    WriteReplayBytes(fileBytes);
    WriteFileWhole(replayFile, fileBytes, ReplayFileBytes);
}

void SaveFinishedGame(const ScoreRecord (*ranked)[ScoreTableRecords])
{
    // A demo that reaches its ending replays a game saved before.
    if (!savingInFrames || inputMode == InputPlayback) {
        return;
    }
    // The ranking takes the score seconds later; a game killed before then,
    // even between the two files, keeps its score beside its replay.
    if (ranked != nullptr) {
        WriteScoreFile(*ranked);
    }
    WriteReplayFile();
}

void SaveRanking()
{
    if (savingInFrames) {
        WriteSaveFiles();
    }
}

void SetSavingInFrames(bool on)
{
    savingInFrames = on;
}

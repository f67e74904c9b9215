// The readers of "score.dat" and "replay.dat", each followed by the code that
// uses what it read: the ranking's insertion and drawing, and a demo's playback.
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/ranking.h"
#include "shell/save_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t ScoreFileBytes = SavedScoreRecords * sizeof(ScoreRecord);
constexpr size_t ReplayFileBytes = 4 + 4 * size_t{ReplayCapacity};

// A file written back after reading holds the bytes read, in place, and
// zeros where the input was too short to reach: nothing is lost or moved.
void CheckWrittenBack(const char* name, size_t fileBytes, const uint8_t* data, size_t size)
{
    const std::string written = ReadFuzzFile(name);
    FuzzCheck(written.size() == fileBytes, "a save file is written whole");
    const size_t covered = std::min(size, fileBytes);
    FuzzCheck(covered == 0 || std::memcmp(written.data(), data, covered) == 0,
              "the words read are written back");
    FuzzCheck(std::all_of(written.begin() + static_cast<long>(covered), written.end(),
                          [](char c) { return c == 0; }),
              "words a short file did not reach stay zero");
}

void EndRun()
{
    std::free(replayBuffer);
    replayBuffer = nullptr;
}

} // namespace

// The input is "score.dat"; four bytes after its 308, when present, are the
// score the ranking then takes in.
int FuzzScoreFile(const uint8_t* data, size_t size)
{
    FuzzFolder folder;
    ZeroAllRecords();
    WriteFuzzFile("score.dat", data, std::min(size, ScoreFileBytes));
    ReadSaveFiles();
    WriteSaveFiles();
    CheckWrittenBack("score.dat", ScoreFileBytes, data, size);

    SelectHeadlessBackend(true);
    FuzzCheck(InitLibrary() == 0, "the headless library starts");
    int32_t newScore = 0;
    if (size >= ScoreFileBytes + 4) {
        std::memcpy(&newScore, data + ScoreFileBytes, 4);
    }
    const ScoreRecord carried[2] = {scoreTable[5], scoreTable[6]};
    gameState.score = newScore;
    rankingInserted = 0;
    for (int frame = 0; frame < 5; frame++) {
        DrawRanking();
    }
    EndLibrary();
    if (newRankRow < RankingRows) {
        FuzzCheck(scoreTable[newRankRow].score == newScore, "the new row holds the score");
    }
    FuzzCheck(std::memcmp(carried, &scoreTable[5], sizeof carried) == 0,
              "records 5 and 6 are carried unchanged");
    EndRun();
    return 0;
}

// The input is "replay.dat"; the demo then plays it back to its end.
int FuzzReplayFile(const uint8_t* data, size_t size)
{
    FuzzFolder folder;
    ZeroAllRecords();
    WriteFuzzFile("replay.dat", data, std::min(size, ReplayFileBytes));
    ReadSaveFiles();
    FuzzCheck(replayBuffer != nullptr, "the replay buffer is allocated");
    saveReplayOnExit = 1;
    WriteSaveFiles();
    CheckWrittenBack("replay.dat", ReplayFileBytes, data, size);

    SelectHeadlessBackend(true);
    HeadlessSetPadWords({});
    inputMode = InputPlayback;
    replayCursor = 0;
    gameState.replayEnd = 0;
    int frames = 0;
    while (inputMode == InputPlayback && frames <= ReplayCapacity) {
        ReadInput();
        frames++;
    }
    FuzzCheck(inputMode == InputLive && gameState.scene == SceneToTitle,
              "a playback ends by the end of the buffer");
    EndRun();
    return 0;
}

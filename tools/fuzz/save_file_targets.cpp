// The readers of "score.dat" and "replay.dat", each followed by the code that
// uses what it read: the ranking's insertion and drawing, and a demo's playback.
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

#include "common/records.h"
#include "platform/headless.h"
#include "shell/input.h"
#include "shell/ranking.h"
#include "shell/save_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The frames of a demo played at its start and at the end of the buffer.
constexpr int PlayedFrames = 64;

// A file written back after reading holds the bytes read, in place, and
// zeros where the input was too short to reach: nothing is lost or moved.
void CheckWrittenBack(const uint8_t* written, size_t fileBytes, const uint8_t* data, size_t size)
{
    const size_t covered = std::min(size, fileBytes);
    FuzzCheck(covered == 0 || std::memcmp(written, data, covered) == 0,
              "the words read are written back");
    static const std::vector<uint8_t> zeros(ReplayFileBytes);
    FuzzCheck(std::memcmp(written + covered, zeros.data(), fileBytes - covered) == 0,
              "words a short file did not reach stay zero");
}

} // namespace

// The input is "score.dat"; four bytes after its 308, when present, are the
// score the ranking then takes in.
int FuzzScoreFile(const uint8_t* data, size_t size)
{
    std::fill(std::begin(scoreTable), std::end(scoreTable), ScoreRecord{});
    ReadScoreBytes(data, size);
    uint8_t written[ScoreFileBytes];
    WriteScoreBytes(written);
    CheckWrittenBack(written, ScoreFileBytes, data, size);

    int32_t newScore = 0;
    if (size >= ScoreFileBytes + 4) {
        std::memcpy(&newScore, data + ScoreFileBytes, 4);
    }
    const ScoreRecord carried[2] = {scoreTable[5], scoreTable[6]};
    gameState = GameState{};
    gameState.score = newScore;
    rankingInserted = 0;
    rankFlash = 0;
    // No picture is loaded: the ranking's drawing calls reach the platform
    // and draw nothing.
    for (int frame = 0; frame < 5; frame++) {
        DrawRanking();
    }
    if (newRankRow < RankingRows) {
        FuzzCheck(scoreTable[newRankRow].score == newScore, "the new row holds the score");
    }
    FuzzCheck(std::memcmp(carried, &scoreTable[5], sizeof carried) == 0,
              "records 5 and 6 are carried unchanged");
    return 0;
}

// The input is "replay.dat"; the demo then plays it back.
int FuzzReplayFile(const uint8_t* data, size_t size)
{
    static std::vector<int32_t> buffer(ReplayCapacity);
    static std::vector<uint8_t> written(ReplayFileBytes);
    replayBuffer = buffer.data();
    ReadReplayBytes(data, size);
    WriteReplayBytes(written.data());
    CheckWrittenBack(written.data(), ReplayFileBytes, data, size);

    // The demo plays its first frames from the start; a longer one goes on
    // from near the end of the buffer. The frames between play alike, but for
    // a length among them, which ends the demo as it does near either end.
    SelectHeadlessBackend(true);
    HeadlessSetPadWords({});
    gameState = GameState{};
    inputMode = InputPlayback;
    for (int frame = 0; frame < PlayedFrames && inputMode == InputPlayback; frame++) {
        ReadInput();
    }
    if (inputMode == InputPlayback) {
        replayCursor = ReplayCapacity - PlayedFrames;
    }
    for (int frame = 0; frame <= PlayedFrames && inputMode == InputPlayback; frame++) {
        ReadInput();
    }
    FuzzCheck(inputMode == InputLive && gameState.scene == SceneToTitle,
              "a playback ends by the end of the buffer");
    replayBuffer = nullptr;
    return 0;
}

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
    WriteScoreBytes(scoreTable, written);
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

    // The demo plays its first frames from the start, then the frames around
    // its recorded length, where it ends, then those before the buffer's end,
    // where a length outside the buffer ends it. The frames between play
    // alike, and all of them would cost the fuzzer a thousand times over.
    SelectHeadlessBackend(true);
    HeadlessSetPadWords({});
    gameState = GameState{};
    inputMode = InputPlayback;
    auto play = [](int frames) {
        for (int frame = 0; frame < frames && inputMode == InputPlayback; frame++) {
            ReadInput();
        }
    };
    play(PlayedFrames);
    for (int32_t ahead : {replayLength, ReplayCapacity}) {
        if (inputMode == InputPlayback && ahead <= ReplayCapacity &&
            int64_t{ahead} - PlayedFrames > replayCursor) {
            replayCursor = ahead - PlayedFrames;
        }
        play(2 * PlayedFrames + 1);
    }
    FuzzCheck(inputMode == InputLive && gameState.scene == SceneToTitle,
              "a playback ends by the end of the buffer");
    replayBuffer = nullptr;
    return 0;
}

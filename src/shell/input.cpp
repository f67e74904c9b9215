#include "shell/input.h"

#include "common/records.h"
#include "platform/platform.h"

namespace {

int32_t ReadLivePad()
{
    return GetPadState(PadKeyAndPad1);
}

void RecordInput()
{
    padBits = ReadLivePad();
    // A length from a damaged file or a finished recording writes nothing.
    if (replayLength >= 0 && replayLength < ReplayRecordLimit) {
        replayBuffer[replayLength] = padBits;
        replayLength += 1;
    }
    if (replayLength >= ReplayRecordLimit || replayLength < 0) {
        inputMode = InputLive;
    }
}

void EndPlayback()
{
    gameState.scene = SceneToTitle;
    gameState.buttonLatch = 1;
    gameState.sceneTimer = 0;
    gameState.idleTimer = 0;
    gameState.score = 0;
    rankingInserted = 0;
    inputMode = InputLive;
}

void PlayBackInput()
{
    if (replayCursor >= 0 && replayCursor < ReplayCapacity) {
        padBits = replayBuffer[replayCursor];
        replayCursor += 1;
    } else {
        // A cursor outside the buffer has nothing left to replay.
        gameState.replayEnd = 1;
    }
    if (replayCursor == replayLength || replayCursor >= ReplayCapacity) {
        gameState.replayEnd = 1;
    }
    if (gameState.replayEnd == 1) {
        EndPlayback();
    }
    // Checked even when the playback has just ended: a held button hands the
    // frame a fresh live reading.
    livePadBits = ReadLivePad();
    if ((livePadBits & PadAnyButton) != 0) {
        EndPlayback();
        padBits = ReadLivePad();
    }
}

} // namespace

void ReadInput()
{
    switch (inputMode) {
    case InputRecord:
        RecordInput();
        break;
    case InputPlayback:
        PlayBackInput();
        break;
    case InputLive:
        padBits = ReadLivePad();
        break;
    default:
        break;
    }
}

// The headless backend's state: scripted pad words and quit frame, the frame
// counter, the virtual clock and the audio log.
#include "platform/headless.h"

#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/raster.h"

#include <utility>

namespace {

uint32_t seed = 5489; // std::mt19937's own default
std::vector<int32_t> padWords;
int quitFrame = 0;
bool initFailure = false;
std::function<void(int)> flipHook;
int flips = 0;
int64_t clockReads = 0;  // every read of the run, kept in snapshots
int64_t readsAtFlip = 0; // clockReads at the last flip
int64_t clockJump = 0;   // moved by a test, never by the game
std::vector<std::string> audioLog;

} // namespace

void SelectHeadlessBackend(bool headless)
{
    headlessBackend = headless;
}

bool HeadlessSelected()
{
    return headlessBackend;
}

void HeadlessSetSeed(uint32_t newSeed)
{
    seed = newSeed;
}

void HeadlessSetPadWords(std::vector<int32_t> words)
{
    padWords = std::move(words);
}

void HeadlessSetPadWord(int frame, int32_t word)
{
    if (frame < 1) {
        return;
    }
    if (static_cast<int>(padWords.size()) < frame) {
        padWords.resize(static_cast<size_t>(frame), 0);
    }
    padWords[static_cast<size_t>(frame) - 1] = word;
}

void HeadlessSetQuitFrame(int frame)
{
    quitFrame = frame;
}

// One failure per request: the InitLibrary it fails clears it again.
void HeadlessSetInitFailure(bool fail)
{
    initFailure = fail;
}

void HeadlessSetFlipHook(std::function<void(int frame)> hook)
{
    flipHook = std::move(hook);
}

void HeadlessSkipDrawing(bool skip)
{
    drawingSkipped = skip;
}

int HeadlessFrame()
{
    return flips;
}

std::vector<std::string> HeadlessTakeAudioLog()
{
    return std::exchange(audioLog, {});
}

bool HeadlessTakeInitFailure()
{
    return std::exchange(initFailure, false);
}

void HeadlessStartRun()
{
    flips = 0;
    clockReads = 0;
    readsAtFlip = 0;
    clockJump = 0;
    audioLog.clear();
}

void HeadlessAfterFlip()
{
    ++flips;
    readsAtFlip = clockReads;
    if (flipHook) {
        flipHook(flips - 1);
    }
}

int32_t HeadlessPadWord()
{
    if (flips < 1 || flips > static_cast<int>(padWords.size())) {
        return 0;
    }
    return padWords[flips - 1];
}

bool HeadlessEscapeDown()
{
    return quitFrame != 0 && flips == quitFrame;
}

// A frame's worth of time per flip, plus one microsecond per read since the
// flip so that a loop waiting on the clock always ends: pacing never waits,
// and the reads of earlier frames never put the clock ahead of the deadlines.
int64_t HeadlessClockRead()
{
    ++clockReads;
    return static_cast<int64_t>(flips) * 16666 + (clockReads - readsAtFlip) + clockJump;
}

void HeadlessMoveClock(int64_t microseconds)
{
    clockJump += microseconds;
}

uint32_t HeadlessSeed()
{
    return seed;
}

void HeadlessRecordAudio(const std::string& line)
{
    audioLog.push_back(line);
}

PlatformState SavePlatformState()
{
    return PlatformState{RandomGenerator(),
                         drawState.blendMode,
                         drawState.opacity,
                         drawState.red,
                         drawState.green,
                         drawState.blue,
                         flips,
                         clockReads};
}

void LoadPlatformState(const PlatformState& state)
{
    RandomGenerator() = state.random;
    drawState = DrawState{state.blendMode, state.opacity, state.red, state.green, state.blue};
    flips = state.frame;
    clockReads = state.clockReads;
    readsAtFlip = clockReads; // saved between frames, after the flip
}

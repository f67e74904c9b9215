#include "headless/session.h"

#include "common/records.h"
#include "headless/snapshot.h"
#include "headless/test_options.h"
#include "platform/headless.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/save_files.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The hooks of the game take no context.
const HeadlessSession* running = nullptr;
// The pad word of frame n is words[n - 1]: the script's, or the autopilot's.
std::vector<int32_t> words;
int lastFrame = 0;

// After frame n's hooks: the test options act before frame n + 1 runs.
void PrepareNextFrame(int frame)
{
    if (running->invincible) {
        KeepShipOutOfReach();
    }
    if (!running->autopilot) {
        return;
    }
    const size_t next = static_cast<size_t>(frame);
    if (words.size() <= next) {
        words.resize(next + 1, 0);
    }
    words[next] = AutopilotPadWord(words[next]);
    HeadlessSetPadWord(frame + 1, words[next]);
}

void PlaceStartState()
{
    if (!running->startState) {
        if (running->onFrame) {
            running->onFrame(0);
        }
        PrepareNextFrame(0);
        return;
    }
    std::string error;
    // Checked before the run; only the replay buffer could be missing here,
    // and start-up always allocates it.
    LoadGameSnapshot(*running->startState, error);
    HeadlessTakeAudioLog();
    TakeDrawCalls();
    // A snapshot at or past the last frame runs no frame.
    if (HeadlessFrame() > running->frames) {
        HeadlessSetQuitFrame(HeadlessFrame());
    }
    lastFrame = HeadlessFrame();
    PrepareNextFrame(HeadlessFrame());
}

void OnLoopStart()
{
    // GameMain has just turned the saves in frames on.
    SetSavingInFrames(running->savesInFrames);
    PlaceStartState();
    if (running->onLoopStart) {
        running->onLoopStart();
    }
}

void OnFlip(int frame)
{
    if (running->onFlip) {
        running->onFlip(frame);
    }
    // The loading screen's flip: the start-up goes on.
    if (frame == 0) {
        return;
    }
    lastFrame = frame;
    if (running->onFrame) {
        running->onFrame(frame);
    }
    PrepareNextFrame(frame);
}

} // namespace

int RunSession(const HeadlessSession& session)
{
    std::error_code ec;
    const fs::path startFolder = fs::current_path(ec);
    if (!session.dir.empty()) {
        fs::current_path(session.dir, ec);
        if (ec) {
            return 2;
        }
    }

    running = &session;
    words = session.padWords;
    lastFrame = 0;
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetSeed(session.seed);
    HeadlessSetPadWords(session.padWords);
    HeadlessSetQuitFrame(session.frames + 1);
    HeadlessSetInitFailure(session.failInit);
    HeadlessSkipDrawing(session.skipDrawing);
    HeadlessSetFlipHook(OnFlip);
    HeadlessTakeAudioLog();
    if (session.captureDraws) {
        StartDrawCapture();
    }
    frameLoopStartHook = OnLoopStart;

    const int result = GameMain();

    frameLoopStartHook = nullptr;
    StopDrawCapture();
    HeadlessSkipDrawing(false);
    HeadlessSetFlipHook(nullptr);
    HeadlessSetInitFailure(false);
    running = nullptr;
    if (session.playedWords) {
        words.resize(static_cast<size_t>(lastFrame), 0);
        *session.playedWords = words;
    }
    // A failed start leaves the replay buffer to the ending process; this one runs on.
    std::free(replayBuffer);
    replayBuffer = nullptr;
    if (!session.dir.empty()) {
        fs::current_path(startFolder, ec);
    }
    return result;
}

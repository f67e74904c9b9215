#include "headless/session.h"

#include "common/records.h"
#include "headless/snapshot.h"
#include "platform/headless.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The hooks of the game take no context.
const HeadlessSession* running = nullptr;

void PlaceStartState()
{
    if (!running->startState) {
        if (running->onFrame) {
            running->onFrame(0);
        }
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
}

void OnLoopStart()
{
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
    if (frame > 0 && running->onFrame) {
        running->onFrame(frame);
    }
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
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetSeed(session.seed);
    HeadlessSetPadWords(session.padWords);
    HeadlessSetQuitFrame(session.frames + 1);
    HeadlessSetInitFailure(session.failInit);
    HeadlessSkipDrawing(false);
    HeadlessSetFlipHook(OnFlip);
    HeadlessTakeAudioLog();
    if (session.captureDraws) {
        StartDrawCapture();
    }
    frameLoopStartHook = OnLoopStart;

    const int result = GameMain();

    frameLoopStartHook = nullptr;
    StopDrawCapture();
    HeadlessSetFlipHook(nullptr);
    HeadlessSetInitFailure(false);
    running = nullptr;
    // A failed start leaves the replay buffer to the ending process; this one runs on.
    std::free(replayBuffer);
    replayBuffer = nullptr;
    if (!session.dir.empty()) {
        fs::current_path(startFolder, ec);
    }
    return result;
}

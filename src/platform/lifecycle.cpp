// Starting and ending the library, the screen mode, the draw target and the
// flip, dispatched to the window or the headless backend.
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cstring>

bool headlessBackend = false;
bool libraryRunning = false;

namespace {

int instanceLock = -1;

int FailStart(const std::string& reason)
{
    LogProblem(("The game cannot start: " + reason).c_str());
    return -1;
}

// Only another copy on the same folder stops the start. Where shmup.lock
// cannot be used (another user's file, a link, a folder the player cannot
// write), the folder itself is locked instead, and the log says so. A lock
// that cannot be taken at all is said in the log too, and the game plays on
// without it: what keeps the lock from being taken must not keep the game from
// starting.
bool TakeInstanceLock(std::string* reason)
{
    std::string problem;
    instanceLock = LockInstanceFile(InstanceLockName, &problem);
    const std::string path = InstanceLockPath();
    if (instanceLock == -1) {
        *reason = "another instance is running in this folder (" + path +
                  (problem.empty() ? " is locked)" : " cannot be used and the folder is locked)");
        return false;
    }
    if (instanceLock == -2) {
        AppLog(path + ": cannot lock (" + problem +
               "); a second copy of the game in this folder would not be stopped");
    } else if (!problem.empty()) {
        AppLog(path + ": cannot lock (" + problem + "); the folder is locked instead");
    }
    return true;
}

bool StartWindowBackend(std::string* reason)
{
    if (!TakeInstanceLock(reason)) {
        return false;
    }
    if (!OpenWindow(reason)) {
        UnlockInstanceFile(instanceLock);
        instanceLock = -1;
        return false;
    }
    OpenInput();
    OpenAudio();
    SeedRandom(static_cast<uint32_t>(SDL_GetPerformanceCounter() ^ (SDL_GetTicks64() << 16)));
    return true;
}

// The libraries print their own complaints while the display and the sound
// device are probed (a missing XDG_RUNTIME_DIR, drivers tried in turn). They
// go to "AppLog.txt" after the game's own line, so that the line a player sees
// is one they can act on.
bool StartWindowBackendQuietly(std::string* reason)
{
    HoldBackStderr();
    bool started = StartWindowBackend(reason);
    std::string said = ReleaseStderr();
    if (!started) {
        FailStart(*reason);
    }
    if (!said.empty()) {
        if (said.back() == '\n') {
            said.pop_back();
        }
        AppLog("What the libraries said while starting:\n" + said);
    }
    return started;
}

void EndWindowBackend()
{
    CloseAudio();
    CloseInput();
    CloseWindow();
    UnlockInstanceFile(instanceLock);
    instanceLock = -1;
}

} // namespace

int InitLibrary()
{
    if (libraryRunning) {
        return 0;
    }
    std::string reason;
    if (headlessBackend) {
        if (HeadlessTakeInitFailure()) {
            return FailStart("no display (headless start failure requested)");
        }
        HeadlessStartRun();
        SeedRandom(HeadlessSeed());
    } else if (!StartWindowBackendQuietly(&reason)) {
        return -1;
    }
    if (!InitDrawing()) {
        if (!headlessBackend) {
            EndWindowBackend();
        }
        return FailStart("the drawing could not be set up");
    }
    ResetDrawState();
    std::memset(backBuffer, 0, sizeof backBuffer);
    libraryRunning = true;
    // The game's window only: the tools that run the game headless end on a
    // signal as any program does.
    if (!headlessBackend) {
        CatchHangUp();
    }
    return 0;
}

int EndLibrary()
{
    if (!libraryRunning) {
        return -1;
    }
    ReleaseHangUp();
    EndDrawing();
    if (headlessBackend) {
        CloseAudio();
    } else {
        EndWindowBackend();
    }
    libraryRunning = false;
    return 0;
}

int ProcessWindowMessages()
{
    if (!libraryRunning) {
        return 0;
    }
    // SDL turns SIGINT and SIGTERM into the close request itself; a hang-up
    // only leaves its mark.
    const bool closed = !headlessBackend && PumpWindowMessages();
    return closed || HungUp() ? 1 : 0;
}

int SetScreenMode(int width, int height, int colorBits, int /*refreshRate*/)
{
    return width == ScreenWidth && height == ScreenHeight && colorBits == 16 ? 0 : -1;
}

// Only the back buffer exists; it is always the target.
int SetDrawTarget(int target)
{
    return target == DrawTargetBack ? 0 : -1;
}

int FlipScreen()
{
    if (!libraryRunning) {
        return -1;
    }
    if (headlessBackend) {
        HeadlessAfterFlip();
    } else {
        PresentBackBuffer();
    }
    return 0;
}

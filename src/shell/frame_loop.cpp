#include "shell/frame_loop.h"

#include "common/records.h"
#include "platform/platform.h"
#include "shell/caption_pass.h"
#include "shell/effect_passes.h"
#include "shell/input.h"
#include "shell/scenes.h"

void (*frameLoopStartHook)() = nullptr;

int RunFrame()
{
    if (ProcessWindowMessages() != 0 || CheckKey(KeyEscape) != 0) {
        return 0;
    }
    ClearScreen();
    DrawBackground();
    DrawHud();
    DrawSpriteEffects();
    ReadInput();
    RunScene();
    UpdateCaptions();
    MoveEffects();
    ServeSoundRequest();
    ServeMusicRequest();
    PaceFrame();
    return 1;
}

void RunFrameLoop()
{
    nextFrameTime = GetMicrosecondCount(0);
    if (frameLoopStartHook) {
        frameLoopStartHook();
    }
    while (RunFrame()) {
    }
}

void PaceFrame()
{
    // Sleep away most of the wait, then watch the clock for the last stretch
    // so the deadline is met closely without burning a core.
    const int64_t busyMicroseconds = 2000;
    for (;;) {
        const int64_t remaining = nextFrameTime - GetMicrosecondCount(0);
        if (remaining <= 0) {
            break;
        }
        if (remaining > busyMicroseconds) {
            SleepMicroseconds(remaining - busyMicroseconds);
        }
    }
    // A fixed step, not "now + step": a slow frame is made up by the next waits.
    nextFrameTime += FrameMicroseconds;
    FlipScreen();
}

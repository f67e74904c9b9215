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
    // Sleep until just short of the deadline, then read the clock until it is
    // reached: the sleep gives the core away, and the short watch at the end
    // meets the deadline however late the system wakes a sleeper.
    const int64_t watchMicroseconds = 250;
    SleepUntilMicrosecondCount(nextFrameTime - watchMicroseconds);
    int64_t now;
    while ((now = GetMicrosecondCount(0)) < nextFrameTime) {
    }
    // A fixed step, not "now + step": a slow frame is made up by the next
    // waits. A stall past the limit (the process stopped, the machine
    // swapping) is not raced through: the deadline starts again from the clock.
    if (now - nextFrameTime > MaxFrameLateMicroseconds) {
        nextFrameTime = now;
    }
    nextFrameTime += FrameMicroseconds;
    FlipScreen();
}

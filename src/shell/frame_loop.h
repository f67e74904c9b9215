#pragma once

#include <cstdint>

// One frame of the whole game. Returns 0 when the window was closed or Escape
// is down (nothing is drawn then), 1 after a frame ran.
int RunFrame();
// Runs frames until RunFrame reports the end; the first deadline is now.
void RunFrameLoop();
// Waits for this frame's deadline, moves it on by one frame (or one frame from
// now, after a long stall) and flips.
void PaceFrame();

// Sections of the frame.
void DrawBackground();
void DrawHud();
void ServeSoundRequest();
void ServeMusicRequest();

// Called once as the frame loop begins, after the whole start-up and the first
// deadline: lets the headless runner see the start-up state, or put a saved
// game in its place. Null in the game.
extern void (*frameLoopStartHook)();

constexpr int64_t FrameMicroseconds = 16666;
// How late a frame may be and still be made up by shorter waits: six frames.
constexpr int64_t MaxFrameLateMicroseconds = 100000;

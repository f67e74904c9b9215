// The headless backend: no window, no audio device. Input comes from a list of
// pad words, the clock is virtual, sound and music calls are recorded, and the
// back buffer can be read and saved. Used by tests and the headless runner only.
//
// Frames are counted by FlipScreen calls: the loading screen's flip is frame 0,
// and frame n (n >= 1) is the time between the n-th and the (n+1)-th flip.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

// Select the backend for the next InitLibrary: true headless, false window.
void SelectHeadlessBackend(bool headless);
bool HeadlessSelected();

// Random seed used by InitLibrary on the headless backend (default 5489).
void HeadlessSetSeed(uint32_t seed);
// Every GetPadState call during frame n returns words[n - 1]; 0 outside the list.
void HeadlessSetPadWords(std::vector<int32_t> words);
// Sets the word of frame n (n >= 1) alone, the list growing with 0s up to it:
// a driver that picks each frame's input as the game runs (the runner's
// autopilot) sets frame n + 1 after frame n.
void HeadlessSetPadWord(int frame, int32_t word);
// CheckKey(KeyEscape) reports the key down during this frame (0: never).
void HeadlessSetQuitFrame(int frame);
// Makes the next InitLibrary fail as a missing display would.
void HeadlessSetInitFailure(bool fail);
// Called right after every FlipScreen with the number of the frame just shown.
void HeadlessSetFlipHook(std::function<void(int frame)> hook);
// The current frame number (FlipScreen calls so far).
int HeadlessFrame();
// Moves the virtual clock on (or back) for good, as a stall would.
void HeadlessMoveClock(int64_t microseconds);

// Sound and music calls since the last take, in order: "play snd/se02.wav",
// "stop mp3/QX00.mp3", "playmusic mid/QX00STD.mid", "stopmusic", "play -1".
std::vector<std::string> HeadlessTakeAudioLog();

// The 640 x 480 RGB565 back buffer (valid between InitLibrary and EndLibrary,
// on either backend).
const uint16_t* BackBufferPixels();
// Saves the back buffer as a 24-bit BMP, or PNG when the name ends in ".png".
// Returns false when it cannot be written.
bool SaveBackBuffer(const char* fileName);

// While skipped, the drawing operations leave the back buffer alone: the draw
// state, the draw log and their results are as ever. For frames nobody sees
// (a search looking ahead); no record of the game depends on the pixels.
void HeadlessSkipDrawing(bool skip);

// ---- snapshots ----------------------------------------------------------------

// The platform's part of a running game that later frames depend on: the
// random generator, the blend mode, opacity and brightness in force, and the
// headless frame counter and clock. Plain bytes, copied whole by a snapshot.
struct PlatformState {
    std::mt19937 random;
    int32_t blendMode;
    int32_t opacity;
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t frame; // FlipScreen calls so far
    int64_t clockReads;
};
static_assert(std::is_trivially_copyable_v<PlatformState>);

PlatformState SavePlatformState();
void LoadPlatformState(const PlatformState& state);

// ---- draw log -------------------------------------------------------------------

enum class DrawOp : int32_t {
    ClearScreen,
    DrawGraph,
    DrawMirrorGraph,
    DrawExtendGraph,
    DrawRotaGraph,
    DrawLine,
    DrawBox,
    DrawCircle,
    DrawPixel,
    DrawString,
};
// The operation's own name: "DrawRotaGraph".
const char* DrawOpName(DrawOp op);

// One drawing call as the game made it, with the draw state in force. The
// words an operation does not take keep their defaults.
struct DrawCall {
    DrawOp op = DrawOp::ClearScreen;
    // The picture's file name without folder and extension ("100_013"); "-"
    // for none, a failed load or any handle never given.
    std::string picture = "-";
    int x = 0; // the point, top-left corner, centre or first end
    int y = 0;
    int x2 = 0; // DrawExtendGraph, DrawLine, DrawBox: the second corner or end
    int y2 = 0;
    int radius = 0;
    double scale = 0;
    double angle = 0;
    unsigned int color = 0;
    unsigned int edgeColor = 0;
    int fill = 0;
    int transFlag = 0;
    int turnFlag = 0;
    std::string text{};
    int blendMode = 0;
    int opacity = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// While capturing, every drawing operation (ClearScreen included) is kept in
// painting order; when off they cost one test of a flag.
void StartDrawCapture();
void StopDrawCapture();
// The calls kept since the last take, oldest first.
std::vector<DrawCall> TakeDrawCalls();

// The platform layer: every operation the game code calls.
// Game code includes this header and nothing from SDL.
//
// The back buffer is 640 x 480 pixels of RGB565. Every drawing operation clips
// to it and honours the current blend mode and brightness. Handles are small
// integers; -1, or any value never returned, draws or plays nothing.
#pragma once

#include <cstdint>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// ---- life cycle -------------------------------------------------------------

// Starts the library (window or headless backend). 0 on success; -1 when it
// cannot start (no display, another instance running), with a one-line reason
// on stderr and in "AppLog.txt".
int InitLibrary();
int EndLibrary();
// Non-zero once the window was closed, or the game in its window was asked to
// end by a signal (SIGINT, SIGTERM, or SIGHUP when the terminal that started
// it closes). While the window is inactive it waits and returns only when it
// is active again (or closed, or so asked).
int ProcessWindowMessages();

// A problem the player can act on, in one line: on stderr and in "AppLog.txt"
// in the working folder (stderr also says when the log cannot be written).
void LogProblem(const char* line);

// ---- screen -----------------------------------------------------------------

int SetScreenMode(int width, int height, int colorBits, int refreshRate);
constexpr int DrawTargetBack = -2;
int SetDrawTarget(int target);
int ClearScreen();
// Shows the back buffer (after the display's vertical blank in the window).
int FlipScreen();
// The RGB565 value of (r, g, b), each 0..255, reduced by dropping low bits.
unsigned int MakeColor(int r, int g, int b);

// ---- pictures -----------------------------------------------------------------

// Loads a BMP ("bmp\\100_001.bmp"; either separator) relative to the working
// folder, converted once to RGB565. Returns a handle, or -1 with a line in
// "AppLog.txt".
int LoadGraphFile(const char* fileName);
// transFlag 1: source pixels that are 0 (black) are skipped.
int DrawGraph(int x, int y, int graph, int transFlag);
int DrawMirrorGraph(int x, int y, int graph, int transFlag);
// Stretched over x1 <= x < x2, y1 <= y < y2; an empty rectangle draws nothing.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int graph, int transFlag);
// The picture's centre (half its width and height, rounded down) on (x, y),
// scaled by exRate and turned clockwise on screen by angle radians;
// nearest-pixel sampling. turnFlag non-zero mirrors it left to right first.
int DrawRotaGraph(int x, int y, double exRate, double angle, int graph, int transFlag,
                  int turnFlag);

// ---- shapes and text ------------------------------------------------------------

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color);
// Right and bottom edges excluded; corners in either order.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag);
// A negative radius draws nothing.
int DrawCircle(int x, int y, int r, unsigned int color, int fillFlag);
int DrawPixel(int x, int y, unsigned int color);
// Text in the 16-pixel font, top left at (x, y).
int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor);

// ---- drawing state --------------------------------------------------------------

constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;
// Mode 1: result = source * p / 255 + destination * (255 - p) / 255, p clamped
// to 0..255; a negative p draws nothing visible. Mode 0: opaque.
int SetBlendMode(int mode, int param);
// Later drawing multiplied by r/255, g/255, b/255 per channel.
int SetDrawBrightness(int red, int green, int blue);

// ---- sound and music ------------------------------------------------------------

// A WAV gives an effect held in memory; an MP3 a track streamed while it plays.
int LoadSound(const char* fileName);
constexpr int PlayTypeBack = 1; // play once in the background
int PlaySoundHandle(int sound, int playType);
int StopSoundHandle(int sound);
int SetMidiMethod(int method);
int PlayMusicFile(const char* fileName, int playType);
int StopMusicFile();

// ---- input, time, random --------------------------------------------------------

constexpr int KeyEscape = 1;
// Non-zero while the key is down (only KeyEscape is known).
int CheckKey(int key);
constexpr int PadKeyAndPad1 = 0x1001;
// Pad 1 merged with the keyboard: the game's padBits (0x1 down, 0x2 left,
// 0x4 right, 0x8 up, 0x10..0x80 the four buttons; further buttons higher up).
int GetPadState(int inputType);
// Microseconds from the steady clock, standing still while the window is
// inactive. There is one clock: the argument is ignored (the game passes 0).
int64_t GetMicrosecondCount(int clockKind);
// Gives the processor away until GetMicrosecondCount reaches the deadline (or a
// little later, by the system's wake-up delay); returns at once when it has
// passed. Does nothing headless, where the clock is virtual.
void SleepUntilMicrosecondCount(int64_t deadline);
// 0..n inclusive from one MT19937 sequence seeded when the library starts.
int GetRandomUpTo(int n);

// The headless backend: no window, no audio device. Input comes from a list of
// pad words, the clock is virtual, sound and music calls are recorded, and the
// back buffer can be read and saved. Used by tests and the headless runner only.
//
// Frames are counted by FlipScreen calls: the loading screen's flip is frame 0,
// and frame n (n >= 1) is the time between the n-th and the (n+1)-th flip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Select the backend for the next InitLibrary: true headless, false window.
void SelectHeadlessBackend(bool headless);
bool HeadlessSelected();

// Random seed used by InitLibrary on the headless backend (default 5489).
void HeadlessSetSeed(uint32_t seed);
// Every GetPadState call during frame n returns words[n - 1]; 0 outside the list.
void HeadlessSetPadWords(std::vector<int32_t> words);
// CheckKey(KeyEscape) reports the key down during this frame (0: never).
void HeadlessSetQuitFrame(int frame);
// Makes the next InitLibrary fail as a missing display would.
void HeadlessSetInitFailure(bool fail);
// Called right after every FlipScreen with the number of the frame just shown.
void HeadlessSetFlipHook(std::function<void(int frame)> hook);
// The current frame number (FlipScreen calls so far).
int HeadlessFrame();

// Sound and music calls since the last take, in order: "play snd/se02.wav",
// "stop mp3/QX00.mp3", "playmusic mid/QX00STD.mid", "stopmusic", "play -1".
std::vector<std::string> HeadlessTakeAudioLog();

// The 640 x 480 RGB565 back buffer (valid between InitLibrary and EndLibrary,
// on either backend).
const uint16_t* BackBufferPixels();
// Saves the back buffer as a 24-bit BMP, or PNG when the name ends in ".png".
// Returns false when it cannot be written.
bool SaveBackBuffer(const char* fileName);

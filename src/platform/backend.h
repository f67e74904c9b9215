// What the backend files (life cycle, window, headless, sound, input, clock)
// share among themselves; never included by game code.
#pragma once

#include <cstdint>
#include <random>
#include <string>

union SDL_Event;

// Chosen by SelectHeadlessBackend before InitLibrary.
extern bool headlessBackend;
// Between a successful InitLibrary and EndLibrary.
extern bool libraryRunning;

// ---- headless ---------------------------------------------------------------

// Takes (clears) the failure asked for by HeadlessSetInitFailure.
bool HeadlessTakeInitFailure();
// Called by InitLibrary: frame 0, empty audio log, fresh clock.
void HeadlessStartRun();
void HeadlessAfterFlip();
int32_t HeadlessPadWord();
bool HeadlessEscapeDown();
int64_t HeadlessClockRead();
uint32_t HeadlessSeed();
void HeadlessRecordAudio(const std::string& line);

// ---- window -----------------------------------------------------------------

// Opens SDL, the full-screen window and its renderer; false with the reason.
bool OpenWindow(std::string* reason);
void CloseWindow();
void PresentBackBuffer();
// Pumps events; waits while the window is inactive. true once it was closed.
bool PumpWindowMessages();

// ---- clock ------------------------------------------------------------------

// The game's clock (GetMicrosecondCount) stands still from Hold to Release:
// the time between is left out of it for good.
void HoldGameClock();
void ReleaseGameClock();

// Single-instance rule, per folder: a write lock on the file, made (for the
// player alone) when missing; where the file cannot be used, a flock on the
// folder it is in instead, and *problem then says why not the file. The open
// descriptor holding the lock; -1 when another copy of the game holds it (on
// the folder where *problem is set); -2 when neither can be taken for another
// reason, which *problem then gives for both.
int LockInstanceFile(const char* path, std::string* problem);
void UnlockInstanceFile(int fd);
// The lock beside the saves it guards, in the working folder.
inline constexpr char InstanceLockName[] = "shmup.lock";
// Its full name, for what the game says: the player may not know which folder
// the game runs in.
std::string InstanceLockPath();

// ---- signals ----------------------------------------------------------------

// From a successful InitLibrary of the window backend to EndLibrary, SIGHUP
// (unless ignored) only marks the game to end; HungUp tells whether it came.
void CatchHangUp();
void ReleaseHangUp();
bool HungUp();

// ---- sound ------------------------------------------------------------------

// Opens the audio device on the window backend; failure leaves sound silent.
void OpenAudio();
// Frees every sound and the music, closes the device.
void CloseAudio();
// While the game stands still: the music and every effect sounding pause
// where they are, and resume from there.
void PauseAudio();
void ResumeAudio();

// ---- input ------------------------------------------------------------------

void OpenInput();
void CloseInput();
// Called as PumpWindowMessages begins: the presses the last frame saw are
// forgotten (keys still held stay down).
void BeginInputFrame();
// Key and controller events seen by PumpWindowMessages.
void HandleInputEvent(const SDL_Event& event);
// Forgets held keys (focus lost: their release goes to another window).
void ReleaseAllKeys();
// While the game stands still the pad is not polled, so that SDL's event wait
// can sleep; on release it is read at once, for the frame that follows.
void HoldPad();
void ReleasePad();

// ---- random -----------------------------------------------------------------

void SeedRandom(uint32_t seed);
// The generator itself, for snapshots.
std::mt19937& RandomGenerator();

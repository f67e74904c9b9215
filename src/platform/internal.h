// What the platform's parts share among themselves; never included by game code.
#pragma once

#include <cstdint>
#include <string>

// The back buffer, ScreenWidth x ScreenHeight RGB565, row by row.
extern uint16_t backBuffer[640 * 480];

// The host path of a name as the game writes it ("bmp\\100_001.bmp" becomes
// "bmp/100_001.bmp"), relative to the working folder.
std::string HostPath(const char* gameName);

// Appends one line to "AppLog.txt" in the working folder; false, with errno
// set, when it cannot.
bool AppLog(const std::string& line);
// Holds back what is printed on stderr (by the libraries) until the release,
// which gives it back as text. Nesting is not supported.
void HoldBackStderr();
std::string ReleaseStderr();
// What keeps a file from being read, in words a player can act on ("not
// found", or the system's reason); empty when it opens.
std::string FileProblem(const std::string& path);

// Picture store and text: set up and released by InitLibrary and EndLibrary.
bool InitDrawing();
void EndDrawing();

// Resets blend mode and brightness to opaque, full brightness.
void ResetDrawState();

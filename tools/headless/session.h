// One run of the real game on the headless backend, in this process: the
// set-up, start-up, frame loop and shutdown that the command-line runner and
// the scenario harness share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct HeadlessSession {
    std::string dir;               // working folder; empty: the current one
    int frames = 600;              // frames up to this one run; Escape is down in the next
    std::vector<int32_t> padWords; // the pad word of frame n is padWords[n - 1]
    uint32_t seed = 5489;          // random seed
    bool failInit = false;         // make the library fail to start
    // A snapshot (checked by CheckGameSnapshot) that replaces the start-up's
    // state as the frame loop begins; the frames go on from its frame.
    const std::vector<uint8_t>* startState = nullptr;
    bool captureDraws = false; // keep the drawing calls (TakeDrawCalls)
    // Leave the back buffer alone (HeadlessSkipDrawing): for runs that read
    // only the records, which never depend on the pixels.
    bool skipDrawing = false;
    // The game saves a finished game and a score the ranking takes in the
    // frame they happen; a search playing games ahead by the thousand in a
    // folder it throws away turns that off. The exit still writes "score.dat".
    bool savesInFrames = true;
    // Test-only options (the runner's --invincible and --autopilot), applied
    // after every frame's hooks: the ship kept out of reach of hits
    // (KeepShipOutOfReach), and the next frame's pad word chosen by the
    // autopilot in place of padWords' (AutopilotPadWord).
    bool invincible = false;
    bool autopilot = false;
    // When set, receives the pad word of every frame run, from frame 1 to the
    // last: the scripted words with the autopilot's in their places, input
    // that a later run can replay as it stands.
    std::vector<int32_t>* playedWords = nullptr;
    // After the screen of a frame is shown, with its number (0: the loading screen).
    std::function<void(int frame)> onFlip;
    // After each frame's state is complete: frame 0 as the loop begins (the end
    // of start-up), then every frame of the loop. A loaded game starts with
    // the frame after its snapshot, and what start-up played or drew is dropped.
    std::function<void(int frame)> onFrame;
    // Once the frame loop begins, after the start state and frame 0's
    // onFrame: may run frames itself (RunFrame, with HeadlessSetPadWord), as a
    // search does. The loop then goes on from where it leaves the game.
    std::function<void()> onLoopStart;
};

// Runs the game with every record zero-filled first, as a fresh program
// starts; returns GameMain's result (0, or -1 when the library failed to
// start), or 2 when the working folder cannot be entered.
int RunSession(const HeadlessSession& session);

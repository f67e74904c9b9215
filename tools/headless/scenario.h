// The scenario harness for tests: runs the real game headless in this
// process, from start-up or from a snapshot, with scripted pad words, and
// calls the test's functions after chosen frames (or every frame). They read
// and may set the records directly; nothing is written to disk but what the
// game itself writes in its working folder.
#pragma once

#include "platform/headless.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What a frame did besides changing the records.
struct ScenarioFrame {
    int frame = 0;
    std::vector<std::string> audio; // sound and music calls (HeadlessTakeAudioLog)
    std::vector<DrawCall> draws;    // drawing calls in painting order, with captureDraws
};

using ScenarioCheck = std::function<void(const ScenarioFrame&)>;

struct Scenario {
    std::string dir;               // working folder; empty: the current one
    int frames = 0;                // the last frame run
    std::vector<int32_t> padWords; // the pad word of frame n is padWords[n - 1]
    uint32_t seed = 5489;
    // A snapshot to go on from (SaveGameSnapshot): the first frame run is the
    // one after it. Empty: from start-up, whose end is frame 0.
    std::vector<uint8_t> startState;
    bool captureDraws = false;
    bool skipDrawing = false; // the back buffer stays black; the records are as ever
    // The runner's test-only options (HeadlessSession): the ship out of reach
    // of hits, the autopilot's words in play, and the words of every frame run.
    bool invincible = false;
    bool autopilot = false;
    std::vector<int32_t>* playedWords = nullptr;
    ScenarioCheck everyFrame;             // after every frame
    std::map<int, ScenarioCheck> atFrame; // after these frames
};

// Runs the scenario; returns GameMain's result (0 after the last frame), or
// 2 when the working folder or the snapshot cannot be used.
int RunScenario(const Scenario& scenario);

// Pad words from runs of {word, frames}.
std::vector<int32_t> PadRuns(std::initializer_list<std::pair<int32_t, int>> runs);

// The headless runner: runs the real game on the headless backend with
// scripted input and writes what it did, frame by frame.
#pragma once

#include "platform/headless.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The most frames a run has, and so the most words an input script holds.
constexpr int RunnerFrameLimit = 100000000;

struct RunnerOptions {
    std::string dir;                                // working folder; empty: the current one
    int frames = 600;                               // loop frames 1..frames, Escape at frames + 1
    std::string inputFile;                          // pad words script; empty: all 0
    uint32_t seed = 5489;                           // random seed
    std::string traceFile;                          // JSON Lines trace; empty: none
    bool tables = false;                            // add the in-use table slots to the trace
    std::vector<std::pair<int, std::string>> shots; // frame and picture file
    std::string drawsFile;                          // JSON Lines draw log; empty: none
    std::vector<std::pair<int, std::string>> saveStates; // frame and snapshot file
    std::string loadState;                               // snapshot to go on from; empty: start-up
    bool stats = false;    // frames, wall time, rate and peak memory on stderr at the end
    int statsEvery = 0;    // and every so many frames; 0: never
    bool failInit = false; // make the library fail to start
    // Test-only (never in the game): the ship cannot be hit, and the autopilot
    // plays; the pad words of the run can be written as an input script.
    bool invincible = false;
    bool autopilot = false;
    std::string recordInputFile; // empty: none
};

// Whether any argument (argv[0] skipped) is --help or -h.
bool AsksForHelp(int argc, const char* const* argv);

// Parses the command line (argv[0] skipped). On an error returns false with a
// message in error.
bool ParseRunnerArgs(int argc, const char* const* argv, RunnerOptions& options, std::string& error);

// Parses an input script: one WORD or WORD*COUNT per line (decimal or 0x hex),
// "#" starts a comment; at most RunnerFrameLimit words in all. Returns false
// with a message naming the line on an error.
bool ParseInputScript(const std::string& text, std::vector<int32_t>& words, std::string& error);

// The same script as its lines' runs of one word, checked and counted as
// ParseInputScript does without storing the words: a run may stand for a
// hundred million frames.
struct InputRun {
    int32_t word;
    size_t count;
    bool operator==(const InputRun&) const = default;
};
bool ParseInputRuns(const std::string& text, std::vector<InputRun>& runs, std::string& error);
// How many words the runs stand for.
size_t WordCount(const std::vector<InputRun>& runs);

// An input script of the words, one run of equal words a line ("0x20*75"),
// which ParseInputScript reads back as the same words.
std::string FormatInputScript(const std::vector<int32_t>& words);

// Runs the game; returns its result (0, or -1 when the library failed to
// start), or 2 when an input, output, snapshot or working folder cannot be used.
int RunHeadless(const RunnerOptions& options);

// One trace line (no newline) for the given frame, from the records as they are.
std::string TraceLine(int frame, const std::vector<std::string>& audio, bool tables);

// One draw log line (no newline): the frame's drawing calls in painting order.
std::string DrawLogLine(int frame, const std::vector<DrawCall>& calls);

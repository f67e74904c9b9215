// The autoplayer: plays the real game headless from the title, with nothing
// but pad words, by searching over them with saved games. Its games prove
// the stages can be cleared and become fixtures of the replay suite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AutoplayOptions {
    std::string dir;       // the asset folder (bmp, snd, mp3, mid)
    std::string out = "."; // where the script and "replay.dat" go
    std::string name = "autoplay";
    int stopAfter = 1;         // the last stage to clear; 3 plays the ending to the title
    double budgetSeconds = 0;  // give up after this much search time; 0: no limit
    uint32_t seed = 5489;      // the game's random seed
    std::vector<int> ships{0}; // ship type per stage; the last one stands for later stages
    bool progress = true;      // progress lines on stderr
    int stopAtFrame = 0;       // stop after this many frames instead (0: at the goal)

    // The search's shape; the defaults clear the stages.
    int decisionFrames = 4;  // frames a chosen word is held
    int lookahead = 40;      // frames each branch is run on to see danger coming
    int escapes = 6;         // ways on tried before a branch is called unsafe
    int keptDecisions = 300; // decisions it can back up to
    int stuckLimit = 600;    // decisions weighed without getting further before a hit is taken
};

// What the search found.
struct AutoplayResult {
    bool cleared = false;       // reached the goal
    std::string outcome;        // what happened, one line
    std::vector<int32_t> words; // the pad word of frame n is words[n - 1]
    int lives = 0;              // left at the end
    int hits = 0;               // lives lost on the way
    int stage = 0;              // reached
    int64_t framesSearched = 0; // frames run by the search, look-ahead included
    double seconds = 0;         // the search's wall time
    int backups = 0;            // decisions taken back
    bool verified = false;      // played again from start-up, the game went the same way
};

// Parses the command line (argv[0] skipped); false with a message on an error.
bool ParseAutoplayArgs(int argc, const char* const* argv, AutoplayOptions& options,
                       std::string& error);

// Searches in a scratch folder inside options.out, then plays the game found
// again from start-up with drawing in another, whose "replay.dat" it keeps.
// Writes NAME.pad and replay.dat into options.out.
AutoplayResult RunAutoplay(const AutoplayOptions& options);

// The search alone, on a game the caller has started (a session's loop
// start): runs frames from the current one and leaves the game at the end of
// the path found. checkpoints gets the frame and GameSaveHash of every
// decision on that path, for the replay to compare.
struct Checkpoint {
    int frame;
    uint64_t hash;
};
AutoplayResult SearchGame(const AutoplayOptions& options, std::vector<Checkpoint>& checkpoints);

// The input script in the runner's format (WORD*COUNT runs), with comment lines first.
std::string FormatInputScript(const std::vector<int32_t>& words,
                              const std::vector<std::string>& comments);

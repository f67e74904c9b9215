/*
 * Entry point of the headless runner. A help request prints the usage and exits 0. Arguments that
 * fail to parse print the error and the usage to stderr and exit 2. Otherwise the exit status is
 * whatever RunHeadless returns for the parsed options.
 */
#include "headless/runner.h"

#include <cstdio>

namespace {

// Printed both for --help and after an argument error, so this text is also what a user sees after
// a mistake.
const char* const usage =
    "usage: shmup-headless [options]\n"
    "  --dir DIR             working folder (default: the current one)\n"
    "  --frames N            run frames 1..N, then Escape (default 600)\n"
    "  --input FILE          pad words, one per frame: WORD or WORD*COUNT, # comments\n"
    "  --seed S              random seed (default 5489)\n"
    "  --trace FILE          JSON Lines trace, one object per frame from frame 0: every\n"
    "                        record and word by name, the sound calls, slots in use\n"
    "  --tables              add each table's slots in use, with all their words\n"
    "  --draws FILE          JSON Lines draw log, one object per frame: every drawing\n"
    "                        call in painting order with its arguments and the blend\n"
    "                        mode, opacity and brightness in force\n"
    "  --shot N:FILE         save the screen of frame N (.bmp, or .png)\n"
    "  --save-state N:FILE   save a snapshot of the game after frame N\n"
    "  --load-state FILE     after start-up, go on from a snapshot: the frames continue\n"
    "                        from its frame, so the same input file applies\n"
    "  --stats               print frames, wall time, frames/s and peak memory to stderr\n"
    "  --stats-every N       print them every N frames too\n"
    "  --fail-init           make the library fail to start\n"
    "  --record-input FILE   write the pad words of every frame run as an input script\n"
    "                        (with --autopilot, the autopilot's words in their place)\n"
    "test-only options (never in the game; for unattended runs of whole stages):\n"
    "  --invincible          the ship cannot be hit; nothing of it shows on the screen\n"
    "                        (no white flash, no barrier)\n"
    "  --autopilot           in play, holds the shot button and steers up or down toward\n"
    "                        the live boss core, or else the nearest enemy ahead; its\n"
    "                        words are recorded like a player's (see --record-input)\n";

} // namespace

int main(int argc, char** argv)
{
    // Tested before ParseRunnerArgs; when it returns true, the other arguments are never parsed.
    if (AsksForHelp(argc, argv)) {
        std::fputs(usage, stdout);
        return 0;
    }
    RunnerOptions options;
    std::string error;
    if (!ParseRunnerArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "shmup-headless: %s\n%s", error.c_str(), usage);
        // Exit status 2 marks an argument error.
        return 2;
    }
    return RunHeadless(options);
}

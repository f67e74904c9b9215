/*
 * The shmup-autoplay command: parses options, runs RunAutoplay and prints what it found, exiting 0
 * when the goal was reached, 1 when not and 2 on a bad command line.
 */
#include "autoplay/autoplay.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const usage =
    "usage: shmup-autoplay --dir ASSETS [options]\n"
    "Plays the game headless from the title by searching over pad words, and\n"
    "writes OUT/NAME.pad (the input script, one word per frame from frame 1)\n"
    "and OUT/replay.dat (the game's own replay of it).\n"
    "  --dir DIR          the asset folder (bmp, snd, mp3, mid)\n"
    "  --out DIR          where the files go (default: the current folder)\n"
    "  --name NAME        the script's name (default autoplay)\n"
    "  --stop-after N     the last stage to clear: 1, 2, or 3 for the ending,\n"
    "                     the ranking and the title (default 1)\n"
    "  --budget SECONDS   give up after this much search time (default: none)\n"
    "  --seed S           the game's random seed (default 5489)\n"
    "  --ship T           ship type 0 or 1, or one per stage: 0,1,1 (default 0)\n"
    "  --lookahead N      frames each branch is played ahead (default 40)\n"
    "  --quiet            no progress lines on stderr\n";

} // namespace

int main(int argc, char** argv)
{
    // --help or -h anywhere, even as another option's value, prints the usage before any parsing.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    AutoplayOptions options;
    std::string error;
    if (!ParseAutoplayArgs(argc, argv, options, error)) {
        // The message is followed by the whole usage text.
        std::fprintf(stderr, "shmup-autoplay: %s\n%s", error.c_str(), usage);
        return 2;
    }
    const AutoplayResult result = RunAutoplay(options);
    // A zero search time gives a rate of 0 instead of a division by zero.
    const double rate = result.seconds > 0 ? result.framesSearched / result.seconds : 0.0;
    std::printf("%s: %zu frames, stage %d, lives %d, hits %d, backups %d\n", result.outcome.c_str(),
                result.words.size(), result.stage, result.lives, result.hits, result.backups);
    std::printf("search: %.1f s, %lld frames, %.0f frames/s\n", result.seconds,
                static_cast<long long>(result.framesSearched), rate);
    // Only a cleared game prints the shmup-replays command that records it as a fixture, with the
    // frame count and seed that the script needs.
    if (result.cleared) {
        std::printf("fixture: shmup-replays --record %s --input %s/%s.pad --frames %zu "
                    "--seed %u\n",
                    options.name.c_str(), options.out.c_str(), options.name.c_str(),
                    result.words.size(), options.seed);
    }
    return result.cleared ? 0 : 1;
}

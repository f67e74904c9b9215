// shmup-replays: checks the replay suite's fixtures, records them again after
// an intended change (saying which frames changed), and makes new ones.
#include "headless/replay_fixture.h"
#include "headless/runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Printed to standard output when help is asked for, and to standard error, with exit status 2,
// when the arguments do not parse.
const char* const usage =
    "usage: shmup-replays [options] [NAME...]\n"
    "  (no command)          replay the fixtures and report the first frame that differs\n"
    "  --regenerate          record the fixtures again and say which frames changed\n"
    "  --record NAME         make a new fixture NAME from --input, --seed and --frames;\n"
    "                        NAME.score.dat and NAME.replay.dat placed in the fixtures'\n"
    "                        folder first are the save files its game starts with\n"
    "  --input FILE          pad words, as the headless runner reads them\n"
    "  --seed S              random seed (default 5489)\n"
    "  --frames N            the last frame to record\n"
    "  --every N             a full record every N frames (default 60)\n"
    "  --fixtures DIR        the fixtures' folder (default: the source tree's tests/replays)\n"
    "  --assets DIR          the asset pack (default: the build's)\n"
    "NAME... limits a check or regeneration to those fixtures.\n";

// Filled by Parse. A non-empty record makes main run Record instead of Each, and frames stays at
// -1 until --frames is given, which Record requires.
struct Options {
    fs::path fixtures = SHMUP_SOURCE_DIR "/tests/replays";
    fs::path assets = SHMUP_ASSET_DIR;
    bool regenerate = false;
    std::string record;
    std::string input;
    uint32_t seed = 5489;
    int frames = -1;
    int every = 60;
    std::vector<std::string> names;
};

// Accepts only a whole decimal number from 0 to high. An empty text, trailing characters such as
// "12x" and a negative value all fail, and a value too large for strtoll comes back as LLONG_MAX,
// which fails the bound.
bool ParseCount(const char* text, long long high, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= 0 && value <= high;
}

bool Parse(int argc, char** argv, Options& o)
{
    // --regenerate and fixture names (anything not starting with "--") stand alone. Every other
    // option takes the next argument, so an option left at the end rejects the whole command line.
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        long long n = 0;
        if (arg == "--regenerate") {
            o.regenerate = true;
        } else if (arg.rfind("--", 0) != 0) {
            o.names.push_back(arg);
        } else if (i + 1 >= argc) {
            return false;
        } else if (arg == "--record") {
            o.record = argv[++i];
        } else if (arg == "--input") {
            o.input = argv[++i];
        } else if (arg == "--fixtures") {
            o.fixtures = argv[++i];
        } else if (arg == "--assets") {
            o.assets = argv[++i];
        } else if (arg == "--seed" && ParseCount(argv[++i], UINT32_MAX, n)) {
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--frames" && ParseCount(argv[++i], 100000000, n)) {
            o.frames = static_cast<int>(n);
        } else if (arg == "--every" && ParseCount(argv[++i], 100000000, n) && n > 0) {
            o.every = static_cast<int>(n);
        } else {
            return false;
        }
    }
    return true;
}

int Record(const Options& o)
{
    // Both checks are needed: with no input there are no pad words, and frames of -1 means it was
    // never given.
    if (o.input.empty() || o.frames < 0) {
        std::fprintf(stderr, "shmup-replays: --record needs --input and --frames\n");
        return 2;
    }
    std::ifstream in(o.input, std::ios::binary);
    // If the file cannot be opened, in tests false and error stays empty, so the message reads
    // "cannot read it".
    const std::string script((std::istreambuf_iterator<char>(in)), {});
    ReplayFixture fixture;
    std::string error;
    if (!in || !ParseInputScript(script, fixture.padWords, error)) {
        std::fprintf(stderr, "shmup-replays: %s: %s\n", o.input.c_str(),
                     error.empty() ? "cannot read it" : error.c_str());
        return 2;
    }
    // Save files already placed beside the new fixture are its start.
    ReplayFixture placed;
    // Its result is not checked, and only the save files it finds are kept. Error is cleared so
    // that a message from it cannot show up in a later failure.
    LoadFixture(o.fixtures, o.record, placed, error);
    fixture.saveFiles = placed.saveFiles;
    error.clear();
    fixture.name = o.record;
    fixture.seed = o.seed;
    fixture.lastFrame = o.frames;
    fixture.recordEvery = o.every;
    fs::create_directories(o.fixtures);
    if (!RecordFixture(fixture, o.assets, error) ||
        !SaveFixtureStates(o.fixtures, fixture, error)) {
        std::fprintf(stderr, "shmup-replays: %s\n", error.c_str());
        return 2;
    }
    // The script is copied beside the fixture as NAME.pad only after its states are saved, so a
    // failed recording leaves no pad file.
    std::ofstream(o.fixtures / (o.record + ".pad"), std::ios::binary) << script;
    std::printf("%s: recorded frames 0-%d\n", o.record.c_str(), o.frames);
    return 0;
}

// Checks or records again each fixture; 1 when a check found a difference.
int Each(const Options& o)
{
    // Without names on the command line, every fixture in the folder is taken.
    const std::vector<std::string> names = o.names.empty() ? FixtureNames(o.fixtures) : o.names;
    if (names.empty()) {
        std::fprintf(stderr, "shmup-replays: no fixtures in %s\n", o.fixtures.c_str());
        return 2;
    }
    int result = 0;
    for (const std::string& name : names) {
        ReplayFixture fixture;
        std::string error;
        // A fixture that cannot be loaded stops the whole run with status 2, and the remaining
        // names are skipped.
        if (!LoadFixture(o.fixtures, name, fixture, error)) {
            std::fprintf(stderr, "shmup-replays: %s\n", error.c_str());
            return 2;
        }
        if (!o.regenerate) {
            const ReplayCheck check = CheckFixture(fixture, o.assets, 0);
            if (!check.ran) {
                std::fprintf(stderr, "shmup-replays: %s\n", check.report.c_str());
                return 2;
            }
            // A firstFrame of 0 or more marks a difference. The status becomes 1, but the loop
            // goes on checking the rest, so every mismatch is reported.
            if (check.firstFrame >= 0) {
                std::fputs(check.report.c_str(), stdout);
                result = 1;
            } else {
                std::printf("%s: frames 0-%d as recorded\n", name.c_str(), check.framesRun);
            }
            continue;
        }
        // A copy is recorded so that DescribeChanges can compare the states loaded from disk with
        // the new ones.
        ReplayFixture fresh = fixture;
        if (!RecordFixture(fresh, o.assets, error) ||
            !SaveFixtureStates(o.fixtures, fresh, error)) {
            std::fprintf(stderr, "shmup-replays: %s: %s\n", name.c_str(), error.c_str());
            return 2;
        }
        const std::string changes = DescribeChanges(fixture, fresh);
        std::printf("%s: %s\n%s", name.c_str(), changes.empty() ? "unchanged" : "changed",
                    changes.c_str());
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(usage, stdout);
        return 0;
    }
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(usage, stderr);
        return 2;
    }
    // Exit status is 0 when all is well, 1 when a check found a difference, and 2 for bad
    // arguments or any failure to read, record or save.
    return o.record.empty() ? Each(o) : Record(o);
}

#include "headless/runner.h"

#include "common/records.h"
#include "platform/headless.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool ParseInt(const std::string& s, long long low, long long high, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && value >= low && value <= high;
}

// What the hooks need while the game runs; the hooks take no context.
struct RunState {
    const RunnerOptions* options = nullptr;
    std::vector<std::pair<int, std::string>> shots; // absolute paths
    FILE* trace = nullptr;
    int framesRun = 0;
    bool shotFailed = false;
};
RunState run;

void WriteTrace(int frame)
{
    const std::vector<std::string> audio = HeadlessTakeAudioLog();
    if (run.trace) {
        const std::string line = TraceLine(frame, audio, run.options->tables);
        std::fwrite(line.data(), 1, line.size(), run.trace);
        std::fputc('\n', run.trace);
    }
}

void OnFrameLoopStart()
{
    WriteTrace(0);
}

void OnFlip(int frame)
{
    for (const auto& [shotFrame, file] : run.shots) {
        if (shotFrame == frame && !SaveBackBuffer(file.c_str())) {
            std::fprintf(stderr, "shmup-headless: cannot write %s\n", file.c_str());
            run.shotFailed = true;
        }
    }
    // The loading screen's flip: the start-up goes on, and frame 0 is traced
    // when the loop begins.
    if (frame == 0) {
        return;
    }
    run.framesRun = frame;
    WriteTrace(frame);
}

} // namespace

bool ParseRunnerArgs(int argc, const char* const* argv, RunnerOptions& options, std::string& error)
{
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() { return std::string(argv[++i]); };
        long long n = 0;
        if (arg == "--tables") {
            options.tables = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--fail-init") {
            options.failInit = true;
        } else if (!hasValue) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value or is unknown"
                                            : "unexpected argument " + arg;
            return false;
        } else if (arg == "--dir") {
            options.dir = value();
        } else if (arg == "--input") {
            options.inputFile = value();
        } else if (arg == "--trace") {
            options.traceFile = value();
        } else if (arg == "--frames") {
            if (!ParseInt(value(), 0, 100000000, n)) {
                error = "--frames takes a count from 0";
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!ParseInt(value(), 0, UINT32_MAX, n)) {
                error = "--seed takes a number from 0 to 4294967295";
                return false;
            }
            options.seed = static_cast<uint32_t>(n);
        } else if (arg == "--shot") {
            const std::string spec = value();
            const size_t colon = spec.find(':');
            if (colon == std::string::npos || colon + 1 == spec.size() ||
                !ParseInt(spec.substr(0, colon), 0, 100000000, n)) {
                error = "--shot takes FRAME:FILE";
                return false;
            }
            options.shots.emplace_back(static_cast<int>(n), spec.substr(colon + 1));
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

int RunHeadless(const RunnerOptions& options)
{
    std::vector<int32_t> words;
    if (!options.inputFile.empty()) {
        std::ifstream in(options.inputFile);
        if (!in) {
            std::fprintf(stderr, "shmup-headless: cannot read %s\n", options.inputFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!ParseInputScript(text.str(), words, error)) {
            std::fprintf(stderr, "shmup-headless: %s: %s\n", options.inputFile.c_str(),
                         error.c_str());
            return 2;
        }
    }

    // Output names are taken relative to the folder the runner was started in.
    run = RunState{};
    run.options = &options;
    for (const auto& [frame, file] : options.shots) {
        run.shots.emplace_back(frame, fs::absolute(file).string());
    }
    if (!options.traceFile.empty()) {
        run.trace = std::fopen(fs::absolute(options.traceFile).c_str(), "w");
        if (!run.trace) {
            std::fprintf(stderr, "shmup-headless: cannot write %s\n", options.traceFile.c_str());
            return 2;
        }
    }

    std::error_code ec;
    const fs::path startFolder = fs::current_path(ec);
    if (!options.dir.empty()) {
        fs::current_path(options.dir, ec);
        if (ec) {
            std::fprintf(stderr, "shmup-headless: cannot enter %s\n", options.dir.c_str());
            if (run.trace) {
                std::fclose(run.trace);
            }
            return 2;
        }
    }

    // Every run starts from a fresh program's zero-filled records.
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetSeed(options.seed);
    HeadlessSetPadWords(std::move(words));
    HeadlessSetQuitFrame(options.frames + 1);
    HeadlessSetInitFailure(options.failInit);
    HeadlessSetFlipHook(OnFlip);
    HeadlessTakeAudioLog();
    frameLoopStartHook = OnFrameLoopStart;

    const auto start = std::chrono::steady_clock::now();
    const int result = GameMain();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    frameLoopStartHook = nullptr;
    HeadlessSetFlipHook(nullptr);
    HeadlessSetInitFailure(false);
    // A failed start leaves the replay buffer to the ending process; this one runs on.
    std::free(replayBuffer);
    replayBuffer = nullptr;
    if (!options.dir.empty()) {
        fs::current_path(startFolder, ec);
    }
    if (run.trace) {
        std::fclose(run.trace);
    }
    if (options.stats) {
        std::fprintf(stderr, "frames %d, wall time %.3f s, %.1f frames/s\n", run.framesRun, seconds,
                     seconds > 0 ? run.framesRun / seconds : 0.0);
    }
    return result;
}

/*
 * Runs the game headless from the command line and writes what it did frame by frame.
 * ParseRunnerArgs fills a RunnerOptions, and RunHeadless then reads the input script and any start
 * snapshot, opens the trace and draw logs, and fills a HeadlessSession whose hooks are OnFlip and
 * WriteFrame. Those hooks take no context, so they read the file-scope RunState, which RunHeadless
 * must reset and fill before RunSession starts. After the run the logs are closed, the played
 * words are written if asked for, and the final stats are printed. Any failed write turns the
 * result into 2.
 */
#include "headless/runner.h"

#include "headless/session.h"
#include "headless/snapshot.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Parses base 10 and accepts only when the whole string is consumed and the value lies in [low,
// high]. For example, "12x" stops at 'x' and fails. The empty check is needed because an empty
// string leaves end on its terminator. value is written even when the result is false.
bool ParseInt(const std::string& s, long long low, long long high, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && value >= low && value <= high;
}

// "FRAME:FILE", as --shot and --save-state take it.
bool ParseFrameAndFile(const std::string& spec, std::pair<int, std::string>& out)
{
    // Splits at the first colon, so the file part may itself hold colons: "30:a:b.png" gives frame
    // 30 and file "a:b.png". Both "30:" and ":x.png" are refused.
    const size_t colon = spec.find(':');
    long long n = 0;
    if (colon == std::string::npos || colon + 1 == spec.size() ||
        !ParseInt(spec.substr(0, colon), 0, RunnerFrameLimit, n)) {
        return false;
    }
    // The cast fits in int because ParseInt bounded n by RunnerFrameLimit.
    out = {static_cast<int>(n), spec.substr(colon + 1)};
    return true;
}

// What the hooks need while the game runs; the hooks take no context.
struct RunState {
    // Points at the options passed to RunHeadless, which outlive the run.
    const RunnerOptions* options = nullptr;
    std::vector<std::pair<int, std::string>> shots;      // absolute paths
    std::vector<std::pair<int, std::string>> saveStates; // absolute paths
    FILE* trace = nullptr;
    FILE* draws = nullptr;
    // The last frame WriteFrame saw, used by the final stats line.
    int framesRun = 0;
    // Set by CannotWrite. The game still runs on, but RunHeadless then returns 2.
    bool outputFailed = false;
    std::chrono::steady_clock::time_point start;
};
// The one shared state of the hooks, replaced by a fresh RunState on each RunHeadless call.
RunState run;

// Frames so far, wall time, rate and the process's peak memory.
void PrintStats(int frames)
{
    // Measures from run.start, which RunHeadless sets just before the session. The rate shows 0
    // rather than dividing by a zero time.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "frames %d, wall time %.3f s, %.1f frames/s, peak memory %.1f MB\n",
                 frames, seconds, seconds > 0 ? frames / seconds : 0.0, usage.ru_maxrss / 1024.0);
}

void WriteLine(FILE* file, const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
}

void CannotWrite(const std::string& file)
{
    // Reports the file and marks the run failed without stopping it, so the later frames and files
    // are still written.
    std::fprintf(stderr, "shmup-headless: cannot write %s\n", file.c_str());
    run.outputFailed = true;
}

// The trace and draw log lines of a frame, and its snapshots.
void WriteFrame(int frame)
{
    // Called through session.onFrame, once for frame 0 and then for every loop frame. With
    // statsEvery 100, stats print at frames 100 and 200, and never at frame 0.
    run.framesRun = frame;
    if (run.options->statsEvery > 0 && frame > 0 && frame % run.options->statsEvery == 0) {
        PrintStats(frame);
    }
    // The audio log is taken every frame, trace or not, so each trace line holds only that frame's
    // calls.
    const std::vector<std::string> audio = HeadlessTakeAudioLog();
    if (run.trace) {
        WriteLine(run.trace, TraceLine(frame, audio, run.options->tables));
    }
    if (run.draws) {
        // Draw calls are captured only when a draw log is open, because RunHeadless sets
        // captureDraws from run.draws.
        WriteLine(run.draws, DrawLogLine(frame, TakeDrawCalls()));
    }
    // Every save-state entry for this frame is written, so two files may share a frame.
    for (const auto& [stateFrame, file] : run.saveStates) {
        if (stateFrame != frame) {
            continue;
        }
        // The snapshot is taken once the frame's state is complete, so loading it goes on with the
        // next frame.
        const std::vector<uint8_t> blob = SaveGameSnapshot();
        std::ofstream out(file, std::ios::binary);
        if (!out.write(reinterpret_cast<const char*>(blob.data()),
                       static_cast<std::streamsize>(blob.size()))) {
            CannotWrite(file);
        }
    }
}

// Runs after each flip, including frame 0's loading screen, so "--shot 0:FILE" captures that
// screen.
void OnFlip(int frame)
{
    for (const auto& [shotFrame, file] : run.shots) {
        if (shotFrame == frame && !SaveBackBuffer(file.c_str())) {
            CannotWrite(file);
        }
    }
}

// False when the file cannot be opened or a read fails (a folder opens, but
// reads nothing).
bool ReadFile(const std::string& name, std::string& text)
{
    // Reads in binary so the bytes arrive unchanged. text is left untouched when the open fails.
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) {
        return false;
    }
    text.clear();
    char chunk[65536];
    size_t got = 0;
    // fread returns 0 both at end of file and on error; ferror below tells the two apart.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

FILE* OpenOutput(const std::string& name)
{
    // An empty name means no output and gives null without a message. Other names are made
    // absolute first.
    FILE* file = name.empty() ? nullptr : std::fopen(fs::absolute(name).c_str(), "w");
    if (!name.empty() && !file) {
        std::fprintf(stderr, "shmup-headless: cannot write %s\n", name.c_str());
    }
    return file;
}

void CloseOutputs()
{
    // fclose also flushes the buffered lines of each open log.
    for (FILE* file : {run.trace, run.draws}) {
        if (file) {
            std::fclose(file);
        }
    }
}

} // namespace

// Scans every argument, so a "--help" given as an option's value still counts.
bool AsksForHelp(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

// Flags are matched first. Any other last argument is caught by the !hasValue branch, so a
// trailing "--frames" reads "needs a value or is unknown" and a trailing "x" reads "unexpected
// argument x". A non-last "x" reaches the final else as an unknown option. A repeated option keeps
// its last value, except --shot and --save-state, which accumulate.
bool ParseRunnerArgs(int argc, const char* const* argv, RunnerOptions& options, std::string& error)
{
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Consumes the next argument by advancing i; it is called only after hasValue has been
        // checked.
        auto value = [&]() { return std::string(argv[++i]); };
        long long n = 0;
        std::pair<int, std::string> frameAndFile;
        if (arg == "--tables") {
            options.tables = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--fail-init") {
            options.failInit = true;
        } else if (arg == "--invincible") {
            options.invincible = true;
        } else if (arg == "--autopilot") {
            options.autopilot = true;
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
        } else if (arg == "--draws") {
            options.drawsFile = value();
        } else if (arg == "--load-state") {
            options.loadState = value();
        } else if (arg == "--record-input") {
            options.recordInputFile = value();
        } else if (arg == "--frames") {
            if (!ParseInt(value(), 0, RunnerFrameLimit, n)) {
                error = "--frames takes a count from 0";
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (arg == "--stats-every") {
            if (!ParseInt(value(), 1, RunnerFrameLimit, n)) {
                error = "--stats-every takes a count from 1";
                return false;
            }
            options.statsEvery = static_cast<int>(n);
        } else if (arg == "--seed") {
            // UINT32_MAX fits in long long, so the whole uint32 range parses before the cast.
            if (!ParseInt(value(), 0, UINT32_MAX, n)) {
                error = "--seed takes a number from 0 to 4294967295";
                return false;
            }
            options.seed = static_cast<uint32_t>(n);
        } else if (arg == "--shot" || arg == "--save-state") {
            if (!ParseFrameAndFile(value(), frameAndFile)) {
                error = arg + " takes FRAME:FILE";
                return false;
            }
            (arg == "--shot" ? options.shots : options.saveStates).push_back(frameAndFile);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

// Input, snapshot and log problems all return 2 before the game starts, in that order.
int RunHeadless(const RunnerOptions& options)
{
    HeadlessSession session;
    if (!options.inputFile.empty()) {
        std::string text;
        std::string error;
        if (!ReadFile(options.inputFile, text)) {
            std::fprintf(stderr, "shmup-headless: cannot read %s\n", options.inputFile.c_str());
            return 2;
        }
        if (!ParseInputScript(text, session.padWords, error)) {
            std::fprintf(stderr, "shmup-headless: %s: %s\n", options.inputFile.c_str(),
                         error.c_str());
            return 2;
        }
    }
    std::vector<uint8_t> startState;
    if (!options.loadState.empty()) {
        std::string bytes;
        // This default message stands when the file cannot be read or is empty. CheckGameSnapshot
        // replaces it with its own reason otherwise.
        std::string error = "cannot read it";
        if (ReadFile(options.loadState, bytes)) {
            startState.assign(bytes.begin(), bytes.end());
        }
        if (startState.empty() || !CheckGameSnapshot(startState, error)) {
            std::fprintf(stderr, "shmup-headless: %s: %s\n", options.loadState.c_str(),
                         error.c_str());
            return 2;
        }
        // Points at the local vector, which lives until RunSession returns.
        session.startState = &startState;
    }

    // Output names are taken relative to the folder the runner was started in.
    run = RunState{};
    run.options = &options;
    // Shot and save-state paths are made absolute now, because RunSession may change into
    // options.dir before the hooks write.
    for (const auto& [frame, file] : options.shots) {
        run.shots.emplace_back(frame, fs::absolute(file).string());
    }
    for (const auto& [frame, file] : options.saveStates) {
        run.saveStates.emplace_back(frame, fs::absolute(file).string());
    }
    run.trace = OpenOutput(options.traceFile);
    run.draws = OpenOutput(options.drawsFile);
    // If either requested log failed to open, the other is closed too and nothing runs.
    if ((!options.traceFile.empty() && !run.trace) || (!options.drawsFile.empty() && !run.draws)) {
        CloseOutputs();
        return 2;
    }

    session.dir = options.dir;
    session.frames = options.frames;
    session.seed = options.seed;
    session.failInit = options.failInit;
    session.invincible = options.invincible;
    session.autopilot = options.autopilot;
    std::vector<int32_t> played;
    if (!options.recordInputFile.empty()) {
        // Played words are collected only when they are to be written.
        session.playedWords = &played;
    }
    session.captureDraws = run.draws != nullptr;
    session.onFlip = OnFlip;
    session.onFrame = WriteFrame;

    run.start = std::chrono::steady_clock::now();
    const int result = RunSession(session);

    // The logs are closed before the result is examined, so they are flushed even when the folder
    // could not be entered.
    CloseOutputs();
    if (result == 2) {
        std::fprintf(stderr, "shmup-headless: cannot enter %s\n", options.dir.c_str());
        return 2;
    }
    if (!options.recordInputFile.empty()) {
        // Written after RunSession has restored the start folder, so a relative name resolves
        // against that folder.
        std::ofstream out(options.recordInputFile, std::ios::binary);
        if (!(out << FormatInputScript(played))) {
            CannotWrite(options.recordInputFile);
        }
    }
    if (options.stats) {
        PrintStats(run.framesRun);
    }
    // A failed shot, snapshot or record write overrides the game's own result.
    return run.outputFailed ? 2 : result;
}

/*
 * Drives one autoplay run end to end. RunAutoplay makes two fresh game folders under options.out
 * and starts the game headless in the first, running SearchGame from the loop-start hook. That
 * records the words and a checkpoint per decision, then sets the quit frame. PlayAgain plays those
 * words from start-up in the second folder, compares save hashes at the checkpoints and has the
 * game write its replay. The words go out as a run-length script beside a copy of that replay, and
 * both folders are then removed.
 */
#include "autoplay/autoplay.h"

#include "autoplay/game_save.h"
#include "common/records.h"
#include "headless/session.h"
#include "platform/headless.h"
#include "shell/save_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// More frames than any game has: the search ends the loop itself.
constexpr int UnboundedFrames = 100000000;

// A fresh working folder for one run of the game, its asset folders linked
// in; no save files, as on a first start.
bool MakeGameFolder(const fs::path& folder, const fs::path& assets)
{
    std::error_code ec;
    // Whatever an earlier run left is removed first, so the game starts with no save files.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        return false;
    }
    for (const char* sub : {"bmp", "snd", "mp3", "mid"}) {
        if (fs::exists(assets / sub)) {
            // Absolute targets keep the links valid from inside the new folder; an asset subfolder
            // that does not exist is left out.
            fs::create_directory_symlink(fs::absolute(assets / sub), folder / sub, ec);
            if (ec) {
                return false;
            }
        }
    }
    return true;
}

// Plays the words again from start-up, drawing every frame, and checks the
// game stands where the search saw it at each of its decisions. After the
// last frame the game's replay is saved ("replay.dat"), as the game saves it
// itself after an ending or a game over: a search that stops at a ship select
// keeps its game so too.
bool PlayAgain(const fs::path& folder, const AutoplayOptions& options,
               const std::vector<int32_t>& words, const std::vector<Checkpoint>& checkpoints,
               std::string& problem)
{
    HeadlessSession session;
    session.dir = folder.string();
    session.frames = static_cast<int>(words.size());
    session.padWords = words;
    session.seed = options.seed;
    size_t next = 0;
    GameSave save;
    session.onFrame = [&](int frame) {
        HeadlessTakeAudioLog();
        // Checkpoints must be in frame order. The while takes every one on this frame; one whose
        // frame never comes holds back all after it and ends as the error below. Only the first
        // mismatch is kept.
        while (next < checkpoints.size() && checkpoints[next].frame == frame) {
            SaveGame(save);
            if (GameSaveHash(save) != checkpoints[next].hash && problem.empty()) {
                problem = "the replay differs from the search at frame " + std::to_string(frame);
            }
            next++;
        }
        if (frame == session.frames) {
            WriteReplayFile();
        }
    };
    if (RunSession(session) != 0) {
        problem = "the game did not run in " + folder.string();
        return false;
    }
    if (problem.empty() && next != checkpoints.size()) {
        problem = "the replay ended before the search's last decision";
    }
    return problem.empty();
}

std::string Hex(int32_t word)
{
    char text[16];
    // Words print as unsigned hex, so -1 gives 0xffffffff; 16 bytes hold the longest.
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(word));
    return text;
}

} // namespace

std::string FormatInputScript(const std::vector<int32_t>& words,
                              const std::vector<std::string>& comments)
{
    std::string text;
    for (const std::string& line : comments) {
        text += "# " + line + "\n";
    }
    // Equal neighbouring words collapse into one line: {0, 0, 0, 16} gives "0x0*3" then "0x10".
    for (size_t i = 0; i < words.size();) {
        size_t run = 1;
        while (i + run < words.size() && words[i + run] == words[i]) {
            run++;
        }
        text += Hex(words[i]);
        if (run > 1) {
            text += "*" + std::to_string(run);
        }
        text += "\n";
        i += run;
    }
    return text;
}

AutoplayResult RunAutoplay(const AutoplayOptions& options)
{
    AutoplayResult result;
    const fs::path out = options.out;
    const fs::path searchFolder = out / (options.name + ".search");
    const fs::path gameFolder = out / (options.name + ".game");
    if (!MakeGameFolder(searchFolder, options.dir) || !MakeGameFolder(gameFolder, options.dir)) {
        result.outcome = "cannot make the working folders in " + out.string();
        return result;
    }

    std::vector<Checkpoint> checkpoints;
    HeadlessSession session;
    session.dir = searchFolder.string();
    session.frames = UnboundedFrames;
    session.savesInFrames = false;
    session.seed = options.seed;
    // The whole search runs inside the loop-start hook; setting the quit frame to the current one
    // ends the session where the search left the game.
    session.onLoopStart = [&]() {
        result = SearchGame(options, checkpoints);
        HeadlessSetQuitFrame(HeadlessFrame());
    };
    if (RunSession(session) != 0) {
        result.outcome = "the game did not start in " + searchFolder.string();
        return result;
    }

    std::string problem;
    // result.words was filled by SearchGame inside the hook above.
    result.verified = PlayAgain(gameFolder, options, result.words, checkpoints, problem);
    if (!result.verified) {
        result.cleared = false;
        result.outcome += "; " + problem;
    }

    std::string ships;
    for (int ship : options.ships) {
        ships += (ships.empty() ? "" : ",") + std::to_string(ship);
    }
    const std::vector<std::string> comments = {
        "shmup-autoplay --seed " + std::to_string(options.seed) + " --ship " + ships +
            " --stop-after " + std::to_string(options.stopAfter),
        std::to_string(result.words.size()) + " frames: " + result.outcome + "; lives " +
            std::to_string(result.lives) + ", hits " + std::to_string(result.hits),
    };
    // Binary mode keeps the script's line ends as "\n".
    std::ofstream script(out / (options.name + ".pad"), std::ios::binary);
    script << FormatInputScript(result.words, comments);
    std::error_code ec;
    fs::copy_file(gameFolder / "replay.dat", out / "replay.dat",
                  fs::copy_options::overwrite_existing, ec);
    // A failed script write or replay copy clears `cleared` even for a verified game, since the
    // fixture files are not in place.
    if (!script || ec) {
        result.cleared = false;
        result.outcome += "; cannot write into " + out.string();
    }
    fs::remove_all(searchFolder, ec);
    fs::remove_all(gameFolder, ec);
    return result;
}

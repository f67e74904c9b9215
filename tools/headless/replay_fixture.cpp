// Playing the fixtures' games: recording what they reach, checking it frame by
// frame, and saying what a new recording changed.
#include "headless/replay_fixture.h"

#include "common/records.h"
#include "headless/session.h"
#include "headless/state_words.h"
#include "platform/headless.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

constexpr size_t ListedWordsPerRecord = 8; // a report names at most this many words of a record

// An unknown key is shown in hex, so a report stays readable when the recording build had words
// this build lacks.
std::string WordName(uint64_t key)
{
    const uint32_t n = FindStateWord(key);
    if (n == NoStateWord) {
        char text[64];
        std::snprintf(text, sizeof text, "a word this build does not have (key %016" PRIx64 ")",
                      key);
        return text;
    }
    return StateWordName(n);
}

std::string WordValue(uint64_t key, uint64_t value)
{
    const uint32_t n = FindStateWord(key);
    // A key unknown to this build has no kind, so its value is shown as an integer.
    return FormatStateValue(n == NoStateWord ? WordKind::Int : GetStateLayout().kinds[n], value);
}

std::vector<FixtureWord> CurrentWords()
{
    const StateLayout& layout = GetStateLayout();
    std::vector<FixtureWord> words;
    // Each word's index is turned into its layout key, the form FixtureRecord holds and DiffWords
    // matches on.
    for (const StateWord& w : ReadStateWords()) {
        words.push_back({layout.keys[w.index], w.value});
    }
    return words;
}

// The words that differ, one line each, as "    name: <first> A, <second> B".
// They are grouped by record, the records with the fewest differing words
// first: a fault's own words tend to be few, its consequences many.
std::string DiffWords(const std::vector<FixtureWord>& first, const std::vector<FixtureWord>& second,
                      const char* firstLabel, const char* secondLabel)
{
    // Ordered by this build's word number, then key, so lines come out in layout order and the
    // grouping below joins consecutive lines of one record.
    std::map<std::pair<uint32_t, uint64_t>, std::pair<uint64_t, uint64_t>> differing;
    std::unordered_map<uint64_t, uint64_t> secondValues;
    for (const FixtureWord& w : second) {
        secondValues[w.key] = w.value;
    }
    for (const FixtureWord& w : first) {
        const auto found = secondValues.find(w.key);
        // A word missing from a record counts as zero, since records hold only nonzero words.
        const uint64_t other = found == secondValues.end() ? 0 : found->second;
        if (other != w.value) {
            differing[{FindStateWord(w.key), w.key}] = {w.value, other};
        }
        if (found != secondValues.end()) {
            // Erased once matched, so after this loop secondValues holds only the words that first
            // lacks.
            secondValues.erase(found);
        }
    }
    for (const auto& [key, value] : secondValues) {
        differing[{FindStateWord(key), key}] = {0, value};
    }
    struct Group {
        std::string record;
        std::vector<std::string> lines;
    };
    std::vector<Group> groups;
    for (const auto& [where, values] : differing) {
        const std::string name = WordName(where.second);
        // The record is the name up to its first '.' or '[': "name[3].x" gives "name".
        const std::string record = name.substr(0, name.find_first_of(".["));
        // Only consecutive lines merge; a record whose words are not adjacent in the map forms
        // more than one group.
        if (groups.empty() || groups.back().record != record) {
            groups.push_back({record, {}});
        }
        groups.back().lines.push_back("    " + name + ": " + firstLabel + " " +
                                      WordValue(where.second, values.first) + ", " + secondLabel +
                                      " " + WordValue(where.second, values.second) + "\n");
    }
    // Stable, so groups of equal size keep their layout order.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.lines.size() < b.lines.size();
    });
    std::string text;
    for (const Group& group : groups) {
        for (size_t i = 0; i < group.lines.size() && i < ListedWordsPerRecord; i++) {
            text += group.lines[i];
        }
        if (group.lines.size() > ListedWordsPerRecord) {
            text += "    ... and " + std::to_string(group.lines.size() - ListedWordsPerRecord) +
                    " more words of " + group.record + "\n";
        }
    }
    return text;
}

std::string SoundList(const std::vector<std::string>& sounds)
{
    std::string text = "[";
    for (size_t i = 0; i < sounds.size(); i++) {
        text += (i ? ", " : "") + sounds[i];
    }
    return text + "]";
}

// The game in a fresh folder whose picture, sound and music folders link to
// the asset pack's, with the fixture's save files; removed at the end.
class GameFolder {
  public:
    GameFolder(const fs::path& assetDir, const std::map<std::string, std::string>& saveFiles)
    {
        std::string pattern = (fs::temp_directory_path() / "shmup-replay-XXXXXX").string();
        // mkdtemp replaces the X's in place; on failure path stays empty, which PlayFixture
        // checks.
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        path = pattern;
        std::error_code error;
        for (const char* folder : {"bmp", "snd", "mp3", "mid"}) {
            if (fs::exists(assetDir / folder)) {
                // Absolute targets, because a relative target would be resolved from inside the
                // temporary folder.
                fs::create_directory_symlink(fs::absolute(assetDir / folder), path / folder, error);
            }
        }
        for (const auto& [name, bytes] : saveFiles) {
            std::ofstream(path / name, std::ios::binary) << bytes;
        }
    }
    ~GameFolder()
    {
        std::error_code error;
        if (!path.empty()) {
            // remove_all removes the links themselves and does not follow them into the asset
            // pack.
            fs::remove_all(path, error);
        }
    }
    // Not copyable, since two copies would each remove the same folder.
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    fs::path path;
};

// Runs the fixture's game; onFrame is called after every frame from 0 and
// returns false to end the game after that frame.
bool PlayFixture(const ReplayFixture& fixture, const fs::path& assetDir,
                 const std::function<bool(int)>& onFrame, std::string& error)
{
    if (!fs::is_directory(assetDir / "bmp")) {
        error = "no asset pack in " + assetDir.string();
        return false;
    }
    GameFolder folder(assetDir, fixture.saveFiles);
    if (folder.path.empty()) {
        error = "cannot make a working folder";
        return false;
    }
    HeadlessSession session;
    session.dir = folder.path.string();
    session.frames = fixture.lastFrame;
    session.padWords = fixture.padWords;
    session.seed = fixture.seed;
    // Setting the quit frame to frame + 1 ends the game right after the current frame.
    session.onFrame = [&](int frame) {
        if (!onFrame(frame)) {
            HeadlessSetQuitFrame(frame + 1);
        }
    };
    const int result = RunSession(session);
    if (result != 0) {
        error = "the game did not run (result " + std::to_string(result) + ")";
        return false;
    }
    return true;
}

// Returns the first record with that frame, or null when the frame has none.
const FixtureRecord* RecordAt(const ReplayFixture& fixture, int frame)
{
    for (const FixtureRecord& r : fixture.records) {
        if (r.frame == frame) {
            return &r;
        }
    }
    return nullptr;
}
} // namespace

bool RecordFixture(ReplayFixture& fixture, const fs::path& assetDir, std::string& error)
{
    fixture.hashes.clear();
    fixture.sounds.clear();
    fixture.records.clear();
    // A recordEvery of 0 or less is treated as 1, which also keeps the modulo below from dividing
    // by zero.
    const int every = std::max(1, fixture.recordEvery);
    auto onFrame = [&](int frame) {
        // Called on every frame, recorded or not, so sounds stays indexed by frame like hashes.
        fixture.sounds.push_back(HeadlessTakeAudioLog());
        fixture.hashes.push_back(StateHash());
        // Frame 0 and the last frame always get records: lastFrame 130 with every 60 gives records
        // at 0, 60, 120 and 130.
        if (frame % every == 0 || frame == fixture.lastFrame) {
            fixture.records.push_back({frame, CurrentWords()});
        }
        return true;
    };
    if (!PlayFixture(fixture, assetDir, onFrame, error)) {
        return false;
    }
    // A game that ends early leaves fewer than lastFrame + 1 hashes, which is reported here.
    if (fixture.hashes.size() != static_cast<size_t>(fixture.lastFrame) + 1) {
        error = "the game ended after frame " + std::to_string(fixture.hashes.size() - 1);
        return false;
    }
    return true;
}

ReplayCheck CheckFixture(const ReplayFixture& fixture, const fs::path& assetDir, int frameLimit)
{
    ReplayCheck check;
    // frameLimit 0 or less means the whole fixture; 100 on a 600-frame fixture checks frames 0 to
    // 100.
    const int limit = frameLimit > 0 ? std::min(frameLimit, fixture.lastFrame) : fixture.lastFrame;
    auto onFrame = [&](int frame) {
        const std::vector<std::string> sounds = HeadlessTakeAudioLog();
        const size_t at = static_cast<size_t>(frame);
        // Frames are compared only until the first difference; after that the callback just waits
        // for the next full record.
        if (check.firstFrame < 0) {
            check.framesRun = frame;
            const bool stateDiffers =
                at >= fixture.hashes.size() || StateHash() != fixture.hashes[at];
            const bool soundsDiffer = at >= fixture.sounds.size() || sounds != fixture.sounds[at];
            if (!stateDiffers && !soundsDiffer) {
                // At frame == limit this returns false, so the game ends after the limit frame.
                return frame < limit;
            }
            check.firstFrame = frame;
            check.report = fixture.name + ": frame " + std::to_string(frame) + " (scene " +
                           std::to_string(gameState.scene) + ", stage " +
                           std::to_string(gameState.stage) + ") differs from the recording\n";
            if (soundsDiffer) {
                check.report += "  sound and music calls: expected " +
                                SoundList(at < fixture.sounds.size() ? fixture.sounds[at]
                                                                     : std::vector<std::string>{}) +
                                ", got " + SoundList(sounds) + "\n";
            }
            // The hash matched, so only the sounds differ at this frame.
            if (!stateDiffers) {
                check.report += "  its records are as recorded\n";
            }
        }
        // After a difference the next full record names the words.
        const FixtureRecord* record = RecordAt(fixture, frame);
        // No full record at this frame: keep running until one is reached.
        if (!record) {
            return true;
        }
        const std::string diff = DiffWords(record->words, CurrentWords(), "expected", "got");
        // When the differing frame is itself a full record, the words are listed for that frame
        // without naming it again.
        check.report += frame == check.firstFrame
                            ? "  words that differ:\n"
                            : "  words that differ at frame " + std::to_string(frame) +
                                  ", the next full record:\n";
        check.report += diff.empty() ? "    none: they agree again by then\n" : diff;
        // Ends the game once one full record has been compared.
        return false;
    };
    std::string error;
    check.ran = PlayFixture(fixture, assetDir, onFrame, error);
    if (!check.ran) {
        // The game did not run: the report holds only the reason.
        check.report = fixture.name + ": " + error;
    }
    return check;
}

std::string DescribeChanges(const ReplayFixture& before, const ReplayFixture& after)
{
    std::string text;
    if (before.lastFrame != after.lastFrame) {
        text += "  now ends after frame " + std::to_string(after.lastFrame) + " (was " +
                std::to_string(before.lastFrame) + ")\n";
    }
    // Only frames that both recordings have are compared.
    const size_t frames = std::min(before.hashes.size(), after.hashes.size());
    auto differs = [&](size_t f) {
        return before.hashes[f] != after.hashes[f] || before.sounds[f] != after.sounds[f];
    };
    std::vector<std::pair<size_t, size_t>> runs;
    size_t changedFrames = 0;
    for (size_t f = 0; f < frames; f++) {
        if (!differs(f)) {
            continue;
        }
        changedFrames++;
        // Consecutive changed frames merge into one range: frames 3, 4, 5 and 9 give "3-5, 9".
        if (!runs.empty() && runs.back().second + 1 == f) {
            runs.back().second = f;
        } else {
            runs.push_back({f, f});
        }
    }
    if (runs.empty()) {
        return text;
    }
    text +=
        "  " + std::to_string(changedFrames) + " of " + std::to_string(frames) + " frames changed:";
    // At most 12 ranges are listed; "..." marks the rest.
    for (size_t i = 0; i < runs.size() && i < 12; i++) {
        text += (i ? ", " : " ") + std::to_string(runs[i].first);
        if (runs[i].second != runs[i].first) {
            text += "-" + std::to_string(runs[i].second);
        }
    }
    text += runs.size() > 12 ? ", ...\n" : "\n";
    const size_t first = runs.front().first;
    // The sounds are shown only for the first changed frame.
    if (before.sounds[first] != after.sounds[first]) {
        text += "  sound and music calls of frame " + std::to_string(first) + ": were " +
                SoundList(before.sounds[first]) + ", now " + SoundList(after.sounds[first]) + "\n";
    }
    for (const FixtureRecord& record : after.records) {
        const FixtureRecord* old = RecordAt(before, record.frame);
        // Skips records before the first change, and frames that have no record in before.
        if (record.frame < static_cast<int>(first) || !old) {
            continue;
        }
        const std::string diff = DiffWords(old->words, record.words, "was", "now");
        if (!diff.empty()) {
            text += "  words that differ at frame " + std::to_string(record.frame) + ":\n" + diff;
            // Only the first record that shows word differences is reported.
            break;
        }
    }
    return text;
}

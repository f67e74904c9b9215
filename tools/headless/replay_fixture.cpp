#include "headless/replay_fixture.h"

#include "common/records.h"
#include "headless/runner.h"
#include "headless/session.h"
#include "headless/state_words.h"
#include "platform/headless.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

constexpr char Magic[8] = {'s', 'h', 'm', 'u', 'p', 'f', 'i', 'x'};
constexpr uint32_t FixtureVersion = 1;
constexpr size_t ListedWordsPerRecord = 8; // a report names at most this many words of a record

struct Writer {
    std::string out;

    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; i++) {
            out += static_cast<char>(v >> (8 * i));
        }
    }
    void U64(uint64_t v)
    {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    void Var(uint64_t v)
    {
        while (v >= 0x80) {
            out += static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        out += static_cast<char>(v);
    }
    void Text(const std::string& s)
    {
        Var(s.size());
        out += s;
    }
};

// Reads within the bytes only; a read past the end clears ok and gives 0.
struct Reader {
    const std::string& in;
    size_t at = 0;
    bool ok = true;

    uint8_t Byte()
    {
        if (at >= in.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(in[at++]);
    }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) {
            v |= uint32_t{Byte()} << (8 * i);
        }
        return v;
    }
    uint64_t U64()
    {
        const uint64_t low = U32();
        return low | uint64_t{U32()} << 32;
    }
    uint64_t Var()
    {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            v |= uint64_t{b & 0x7fu} << shift;
            if ((b & 0x80) == 0) {
                return v;
            }
        }
        ok = false;
        return 0;
    }
    // A count of items of at least itemBytes each: never more than the bytes left hold.
    size_t Count(size_t itemBytes = 1)
    {
        const uint64_t n = Var();
        if (n > (in.size() - std::min(at, in.size())) / itemBytes) {
            ok = false;
            return 0;
        }
        return static_cast<size_t>(n);
    }
    std::string Text()
    {
        const size_t n = Count();
        std::string s = ok ? in.substr(at, n) : std::string();
        at += ok ? n : 0;
        return s;
    }
};

uint64_t ZigZag(uint64_t v)
{
    const auto s = static_cast<int64_t>(v);
    return (v << 1) ^ static_cast<uint64_t>(s >> 63);
}

uint64_t UnZigZag(uint64_t z)
{
    return (z >> 1) ^ (0 - (z & 1));
}

bool ReadBytes(const fs::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Where each key stands in this build's words.
const std::unordered_map<uint64_t, uint32_t>& KeyNumbers()
{
    static const std::unordered_map<uint64_t, uint32_t> numbers = [] {
        const StateLayout& layout = GetStateLayout();
        std::unordered_map<uint64_t, uint32_t> map(layout.keys.size());
        for (size_t i = 0; i < layout.keys.size(); i++) {
            map.emplace(layout.keys[i], static_cast<uint32_t>(i));
        }
        return map;
    }();
    return numbers;
}

constexpr uint32_t UnknownWord = UINT32_MAX;

uint32_t WordNumber(uint64_t key)
{
    const auto found = KeyNumbers().find(key);
    return found == KeyNumbers().end() ? UnknownWord : found->second;
}

std::string WordName(uint64_t key)
{
    const uint32_t n = WordNumber(key);
    if (n == UnknownWord) {
        char text[64];
        std::snprintf(text, sizeof text, "a word this build does not have (key %016" PRIx64 ")",
                      key);
        return text;
    }
    return StateWordName(n);
}

std::string WordValue(uint64_t key, uint64_t value)
{
    const uint32_t n = WordNumber(key);
    return FormatStateValue(n == UnknownWord ? WordKind::Int : GetStateLayout().kinds[n], value);
}

std::vector<FixtureWord> CurrentWords()
{
    const StateLayout& layout = GetStateLayout();
    std::vector<FixtureWord> words;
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
    std::map<std::pair<uint32_t, uint64_t>, std::pair<uint64_t, uint64_t>> differing;
    std::unordered_map<uint64_t, uint64_t> secondValues;
    for (const FixtureWord& w : second) {
        secondValues[w.key] = w.value;
    }
    for (const FixtureWord& w : first) {
        const auto found = secondValues.find(w.key);
        const uint64_t other = found == secondValues.end() ? 0 : found->second;
        if (other != w.value) {
            differing[{WordNumber(w.key), w.key}] = {w.value, other};
        }
        if (found != secondValues.end()) {
            secondValues.erase(found);
        }
    }
    for (const auto& [key, value] : secondValues) {
        differing[{WordNumber(key), key}] = {0, value};
    }
    struct Group {
        std::string record;
        std::vector<std::string> lines;
    };
    std::vector<Group> groups;
    for (const auto& [where, values] : differing) {
        const std::string name = WordName(where.second);
        const std::string record = name.substr(0, name.find_first_of(".["));
        if (groups.empty() || groups.back().record != record) {
            groups.push_back({record, {}});
        }
        groups.back().lines.push_back("    " + name + ": " + firstLabel + " " +
                                      WordValue(where.second, values.first) + ", " + secondLabel +
                                      " " + WordValue(where.second, values.second) + "\n");
    }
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

constexpr const char* SaveFileNames[] = {"score.dat", "replay.dat"};

// The game in a fresh folder whose picture, sound and music folders link to
// the asset pack's, with the fixture's save files; removed at the end.
class GameFolder {
  public:
    GameFolder(const fs::path& assetDir, const std::map<std::string, std::string>& saveFiles)
    {
        std::string pattern = (fs::temp_directory_path() / "shmup-replay-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        path = pattern;
        std::error_code error;
        for (const char* folder : {"bmp", "snd", "mp3", "mid"}) {
            if (fs::exists(assetDir / folder)) {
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
            fs::remove_all(path, error);
        }
    }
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

std::vector<std::string> FixtureNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".states") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool LoadFixture(const fs::path& folder, const std::string& name, ReplayFixture& fixture,
                 std::string& error)
{
    fixture = ReplayFixture{};
    fixture.name = name;
    for (const char* file : SaveFileNames) {
        std::string saved;
        if (ReadBytes(folder / (name + "." + file), saved)) {
            fixture.saveFiles[file] = saved;
        }
    }
    std::string script;
    if (!ReadBytes(folder / (name + ".pad"), script)) {
        error = "cannot read " + (folder / (name + ".pad")).string();
        return false;
    }
    if (!ParseInputScript(script, fixture.padWords, error)) {
        error = name + ".pad: " + error;
        return false;
    }
    std::string bytes;
    if (!ReadBytes(folder / (name + ".states"), bytes)) {
        error = "cannot read " + (folder / (name + ".states")).string();
        return false;
    }
    Reader in{bytes};
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        error = name + ".states is not a fixture's states";
        return false;
    }
    in.at = sizeof Magic;
    if (in.U32() != FixtureVersion) {
        error = name + ".states is of another version";
        return false;
    }
    fixture.seed = in.U32();
    fixture.lastFrame = static_cast<int>(in.U32());
    fixture.recordEvery = static_cast<int>(in.U32());
    const size_t frames = static_cast<size_t>(fixture.lastFrame) + 1;
    std::vector<uint64_t> keys(in.Count(8));
    for (uint64_t& key : keys) {
        key = in.U64();
    }
    std::vector<std::string> texts(in.Count());
    for (std::string& text : texts) {
        text = in.Text();
    }
    if (!in.ok || fixture.lastFrame < 0 || frames * 8 > bytes.size() - in.at) {
        error = name + ".states is damaged";
        return false;
    }
    fixture.hashes.resize(frames);
    for (uint64_t& hash : fixture.hashes) {
        hash = in.U64();
    }
    fixture.sounds.resize(frames);
    for (std::vector<std::string>& sounds : fixture.sounds) {
        sounds.resize(in.Count());
        for (std::string& sound : sounds) {
            const uint64_t n = in.Var();
            in.ok = in.ok && n < texts.size();
            sound = in.ok ? texts[n] : std::string();
        }
    }
    std::vector<uint64_t> values(keys.size(), 0);
    fixture.records.resize(in.Count());
    for (FixtureRecord& record : fixture.records) {
        record.frame = static_cast<int>(in.Var());
        const size_t changes = in.Count();
        size_t k = 0;
        for (size_t c = 0; c < changes && in.ok; c++) {
            k += in.Var();
            in.ok = in.ok && k < keys.size();
            if (in.ok) {
                values[k] = UnZigZag(in.Var());
            }
        }
        for (size_t i = 0; i < keys.size(); i++) {
            if (values[i] != 0) {
                record.words.push_back({keys[i], values[i]});
            }
        }
    }
    if (!in.ok || in.at != bytes.size()) {
        error = name + ".states is damaged";
        return false;
    }
    return true;
}

bool SaveFixtureStates(const fs::path& folder, const ReplayFixture& fixture, std::string& error)
{
    Writer out;
    out.out.append(Magic, sizeof Magic);
    out.U32(FixtureVersion);
    out.U32(fixture.seed);
    out.U32(static_cast<uint32_t>(fixture.lastFrame));
    out.U32(static_cast<uint32_t>(fixture.recordEvery));

    // The keys the records name, in this build's order; unknown keys last.
    std::vector<uint64_t> keys;
    for (const FixtureRecord& record : fixture.records) {
        for (const FixtureWord& w : record.words) {
            keys.push_back(w.key);
        }
    }
    std::sort(keys.begin(), keys.end(), [](uint64_t a, uint64_t b) {
        return std::pair(WordNumber(a), a) < std::pair(WordNumber(b), b);
    });
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::unordered_map<uint64_t, size_t> keyNumber;
    out.Var(keys.size());
    for (size_t i = 0; i < keys.size(); i++) {
        keyNumber[keys[i]] = i;
        out.U64(keys[i]);
    }

    std::vector<std::string> texts;
    std::unordered_map<std::string, size_t> textNumber;
    for (const std::vector<std::string>& sounds : fixture.sounds) {
        for (const std::string& sound : sounds) {
            if (textNumber.emplace(sound, texts.size()).second) {
                texts.push_back(sound);
            }
        }
    }
    out.Var(texts.size());
    for (const std::string& text : texts) {
        out.Text(text);
    }
    for (uint64_t hash : fixture.hashes) {
        out.U64(hash);
    }
    for (const std::vector<std::string>& sounds : fixture.sounds) {
        out.Var(sounds.size());
        for (const std::string& sound : sounds) {
            out.Var(textNumber[sound]);
        }
    }

    out.Var(fixture.records.size());
    std::vector<uint64_t> previous(keys.size(), 0);
    for (const FixtureRecord& record : fixture.records) {
        std::vector<uint64_t> values(keys.size(), 0);
        for (const FixtureWord& w : record.words) {
            values[keyNumber[w.key]] = w.value;
        }
        std::vector<size_t> changed;
        for (size_t i = 0; i < keys.size(); i++) {
            if (values[i] != previous[i]) {
                changed.push_back(i);
            }
        }
        out.Var(static_cast<uint64_t>(record.frame));
        out.Var(changed.size());
        size_t last = 0;
        for (size_t i : changed) {
            out.Var(i - last);
            out.Var(ZigZag(values[i]));
            last = i;
        }
        previous = std::move(values);
    }

    const fs::path file = folder / (fixture.name + ".states");
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream.write(out.out.data(), static_cast<std::streamsize>(out.out.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool RecordFixture(ReplayFixture& fixture, const fs::path& assetDir, std::string& error)
{
    fixture.hashes.clear();
    fixture.sounds.clear();
    fixture.records.clear();
    const int every = std::max(1, fixture.recordEvery);
    auto onFrame = [&](int frame) {
        fixture.sounds.push_back(HeadlessTakeAudioLog());
        fixture.hashes.push_back(StateHash());
        if (frame % every == 0 || frame == fixture.lastFrame) {
            fixture.records.push_back({frame, CurrentWords()});
        }
        return true;
    };
    if (!PlayFixture(fixture, assetDir, onFrame, error)) {
        return false;
    }
    if (fixture.hashes.size() != static_cast<size_t>(fixture.lastFrame) + 1) {
        error = "the game ended after frame " + std::to_string(fixture.hashes.size() - 1);
        return false;
    }
    return true;
}

ReplayCheck CheckFixture(const ReplayFixture& fixture, const fs::path& assetDir, int frameLimit)
{
    ReplayCheck check;
    const int limit = frameLimit > 0 ? std::min(frameLimit, fixture.lastFrame) : fixture.lastFrame;
    auto onFrame = [&](int frame) {
        const std::vector<std::string> sounds = HeadlessTakeAudioLog();
        const size_t at = static_cast<size_t>(frame);
        if (check.firstFrame < 0) {
            check.framesRun = frame;
            const bool stateDiffers =
                at >= fixture.hashes.size() || StateHash() != fixture.hashes[at];
            const bool soundsDiffer = at >= fixture.sounds.size() || sounds != fixture.sounds[at];
            if (!stateDiffers && !soundsDiffer) {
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
            if (!stateDiffers) {
                check.report += "  its records are as recorded\n";
            }
        }
        // After a difference the next full record names the words.
        const FixtureRecord* record = RecordAt(fixture, frame);
        if (!record) {
            return true;
        }
        const std::string diff = DiffWords(record->words, CurrentWords(), "expected", "got");
        check.report += frame == check.firstFrame
                            ? "  words that differ:\n"
                            : "  words that differ at frame " + std::to_string(frame) +
                                  ", the next full record:\n";
        check.report += diff.empty() ? "    none: they agree again by then\n" : diff;
        return false;
    };
    std::string error;
    check.ran = PlayFixture(fixture, assetDir, onFrame, error);
    if (!check.ran) {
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
    for (size_t i = 0; i < runs.size() && i < 12; i++) {
        text += (i ? ", " : " ") + std::to_string(runs[i].first);
        if (runs[i].second != runs[i].first) {
            text += "-" + std::to_string(runs[i].second);
        }
    }
    text += runs.size() > 12 ? ", ...\n" : "\n";
    const size_t first = runs.front().first;
    if (before.sounds[first] != after.sounds[first]) {
        text += "  sound and music calls of frame " + std::to_string(first) + ": were " +
                SoundList(before.sounds[first]) + ", now " + SoundList(after.sounds[first]) + "\n";
    }
    for (const FixtureRecord& record : after.records) {
        const FixtureRecord* old = RecordAt(before, record.frame);
        if (record.frame < static_cast<int>(first) || !old) {
            continue;
        }
        const std::string diff = DiffWords(old->words, record.words, "was", "now");
        if (!diff.empty()) {
            text += "  words that differ at frame " + std::to_string(record.frame) + ":\n" + diff;
            break;
        }
    }
    return text;
}

// The fixtures' files: NAME.pad, NAME.states and the save files (the format
// is described in replay_fixture.h).
#include "headless/replay_fixture.h"

#include "headless/runner.h"
#include "headless/state_words.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// The first eight bytes of every .states file; LoadFixture compares them byte for byte before it
// reads any other field.
constexpr char Magic[8] = {'s', 'h', 'm', 'u', 'p', 'f', 'i', 'x'};
// Written right after the magic; LoadFixture rejects a file with any other number, so a change to
// the layout below needs a new number.
constexpr uint32_t FixtureVersion = 1;
// Suffixes of the optional save files: LoadFixture reads NAME.score.dat and NAME.replay.dat when
// present and stores them in saveFiles under these names.
constexpr const char* SaveFileNames[] = {"score.dat", "replay.dat"};

// SaveFixtureStates builds the whole file in out with these appenders, then writes it in one call;
// Reader reads back the same shapes.
struct Writer {
    std::string out;

    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; i++) {
            // Low byte first: 0x11223344 is appended as 44 33 22 11.
            out += static_cast<char>(v >> (8 * i));
        }
    }
    void U64(uint64_t v)
    {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    // Seven bits per byte, low bits first, with the top bit set on every byte but the last: 300
    // gives 0xAC 0x02, and anything below 128 takes one byte.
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
        // The length is a varint so that Reader::Text can bound it by the bytes left before taking
        // the text.
        Var(s.size());
        out += s;
    }
};

// Reads within the bytes only; a read past the end clears ok and gives 0.
struct Reader {
    // A reference, so the string must outlive the Reader.
    const std::string& in;
    size_t at = 0;
    // Nothing in Reader sets this back to true, so callers can read a run of fields and test ok
    // once afterwards.
    bool ok = true;

    // Every other read goes through here, so a short file only yields zeros and a cleared ok and
    // never reads past in.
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
        // The low half is read in its own statement so the two U32 calls happen in file order;
        // inside one expression their order would be unspecified.
        const uint64_t low = U32();
        return low | uint64_t{U32()} << 32;
    }
    uint64_t Var()
    {
        uint64_t v = 0;
        // At most ten bytes (shifts 0 to 63); a tenth byte that still has its top bit set clears
        // ok.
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
        // Bounded by the bytes left: with 5 bytes left and itemBytes 8, any count above 0 fails,
        // so a damaged count cannot make LoadFixture resize to a huge size; std::min keeps the
        // subtraction from wrapping once at is past the end.
        if (n > (in.size() - std::min(at, in.size())) / itemBytes) {
            ok = false;
            return 0;
        }
        return static_cast<size_t>(n);
    }
    std::string Text()
    {
        const size_t n = Count();
        // After a failed count nothing is taken and at stays where it was.
        std::string s = ok ? in.substr(at, n) : std::string();
        at += ok ? n : 0;
        return s;
    }
};

// Maps signed values to small unsigned ones (0 to 0, -1 to 1, 1 to 2, -2 to 3), so small negative
// word values stay short varints; the arithmetic shift fills all 64 bits with the sign.
uint64_t ZigZag(uint64_t v)
{
    const auto s = static_cast<int64_t>(v);
    return (v << 1) ^ static_cast<uint64_t>(s >> 63);
}

uint64_t UnZigZag(uint64_t z)
{
    // The inverse: 3 gives 1 XOR all ones, which is -2 as a 64-bit pattern.
    return (z >> 1) ^ (0 - (z & 1));
}

// False only when the file cannot be opened; an empty file gives empty bytes and true.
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
} // namespace

std::vector<std::string> FixtureNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload is used, so an unreadable or missing folder yields no names instead
    // of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".states") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Sorted, so fixtures come in the same order whatever order the directory lists them in.
    std::sort(names.begin(), names.end());
    return names;
}

bool LoadFixture(const fs::path& folder, const std::string& name, ReplayFixture& fixture,
                 std::string& error)
{
    // Reset first, so nothing from an earlier load survives, including save files this fixture
    // does not have.
    fixture = ReplayFixture{};
    fixture.name = name;
    for (const char* file : SaveFileNames) {
        std::string saved;
        // A missing save file is not an error; the game then starts without it.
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
        // ParseInputScript has already filled error; the file name is put in front of its message.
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
    // Frames run from 0 to lastFrame inclusive: lastFrame 600 gives 601 hashes and 601 sound
    // lists.
    const size_t frames = static_cast<size_t>(fixture.lastFrame) + 1;
    // Keys are 8 bytes each, so Count bounds them by the bytes left divided by 8.
    std::vector<uint64_t> keys(in.Count(8));
    for (uint64_t& key : keys) {
        key = in.U64();
    }
    std::vector<std::string> texts(in.Count());
    for (std::string& text : texts) {
        text = in.Text();
    }
    // Checked before resizing hashes: a negative lastFrame is refused, and each frame needs at
    // least its 8-byte hash, so a damaged header cannot ask for more frames than the file holds.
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
            // Each sound is an index into texts; an index outside texts clears ok and leaves the
            // sound empty.
            in.ok = in.ok && n < texts.size();
            sound = in.ok ? texts[n] : std::string();
        }
    }
    // Kept across records: each record stores only its changes from the previous one, so these
    // running values must start at zero and persist from record to record.
    std::vector<uint64_t> values(keys.size(), 0);
    fixture.records.resize(in.Count());
    for (FixtureRecord& record : fixture.records) {
        record.frame = static_cast<int>(in.Var());
        const size_t changes = in.Count();
        // Key numbers are delta-coded within a record: steps 2 then 3 mean keys 2 and 5 changed;
        // the first step may be 0 for key 0.
        size_t k = 0;
        for (size_t c = 0; c < changes && in.ok; c++) {
            k += in.Var();
            in.ok = in.ok && k < keys.size();
            if (in.ok) {
                // A value of 0 means the word became zero; the loop below then leaves it out of
                // the record.
                values[k] = UnZigZag(in.Var());
            }
        }
        // Each record gets every nonzero word in key order, not only the words that changed.
        for (size_t i = 0; i < keys.size(); i++) {
            if (values[i] != 0) {
                record.words.push_back({keys[i], values[i]});
            }
        }
    }
    // Bytes left over after the last record count as damage too.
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
    // Ordered by word number, with the key breaking ties, so equal keys sit next to each other for
    // unique below.
    std::sort(keys.begin(), keys.end(), [](uint64_t a, uint64_t b) {
        return std::pair(FindStateWord(a), a) < std::pair(FindStateWord(b), b);
    });
    // Each record lists its own keys, so the list repeats them; unique relies on the sort having
    // made repeats adjacent.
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
            // emplace fails for a repeated text, so each distinct text gets one number, in the
            // order first seen.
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
            // The loop above put every sound into textNumber, so this lookup never adds an entry.
            out.Var(textNumber[sound]);
        }
    }

    out.Var(fixture.records.size());
    // Starts at zero, as LoadFixture's running values do; a word missing from a record counts as
    // zero, so a word that disappears is written as a change to 0.
    std::vector<uint64_t> previous(keys.size(), 0);
    for (const FixtureRecord& record : fixture.records) {
        std::vector<uint64_t> values(keys.size(), 0);
        for (const FixtureWord& w : record.words) {
            // keyNumber holds every key of every record, so this lookup never adds an entry.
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
            // changed is ascending, so each step is nonnegative and LoadFixture can rebuild the
            // key numbers by adding the steps up.
            out.Var(i - last);
            out.Var(ZigZag(values[i]));
            last = i;
        }
        previous = std::move(values);
    }

    const fs::path file = folder / (fixture.name + ".states");
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    // An ofstream that failed to open is already in a failed state, so this test reports that case
    // as well.
    if (!stream.write(out.out.data(), static_cast<std::streamsize>(out.out.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

/*
 * Checks the generated audio pack: the list of file names, and that the WAV, MIDI and MP3 files
 * each parse and fall within their format, length, loudness and structure limits. It also checks
 * that writing the pack again gives identical bytes, and that writing fails cleanly when its
 * folders cannot be made. Small parsers (ParseWav, ParseMidi, ParseMp3) read the raw bytes from
 * PackFile. Each returns a struct that is either filled in or marks failure, through ok or a
 * non-empty error. The tests compare those results with TrackSeconds bounds and, for non-jingles
 * (IsJingle), with rules on how the melody repeats.
 */
#include "assets/audio_assets.h"
#include "tools/audio_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the whole file as bytes; a missing file gives an empty vector.
Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes PackFile(const std::string& name)
{
    return ReadBytes(PackPath(name));
}

// Little-endian read, built from the last byte back, e.g. bytes 34 12 with size 2 give 0x1234.
// b.at throws when the field runs past the end.
uint32_t Le(const Bytes& b, size_t at, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | b.at(at + i);
    return v;
}

// Big-endian read, as MIDI stores its numbers, e.g. 00 00 01 E0 gives 480.
uint32_t Be(const Bytes& b, size_t at, int size)
{
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = v << 8 | b.at(at + i);
    return v;
}

bool TagAt(const Bytes& b, size_t at, const char* tag)
{
    // Checks the length first, so a tag past the end gives false rather than reading out of range.
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

struct WavInfo {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

WavInfo ParseWav(const Bytes& b)
{
    WavInfo w;
    // The RIFF size counts every byte after its first 8, so it must equal the file length minus 8
    // or the file is rejected.
    if (!TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE") || Le(b, 4, 4) + 8 != b.size())
        return w;
    size_t at = 12;
    bool haveFormat = false;
    // Walks chunks of an 8-byte header (tag and length) plus body. A chunk whose body runs past
    // the end leaves ok false.
    while (at + 8 <= b.size()) {
        uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size())
            return w;
        if (TagAt(b, at, "fmt ")) {
            // fmt fields sit at fixed offsets into the chunk: format +8, channels +10, sample rate
            // +12, bits per sample +22.
            w.format = static_cast<int>(Le(b, at + 8, 2));
            w.channels = static_cast<int>(Le(b, at + 10, 2));
            w.rate = static_cast<int>(Le(b, at + 12, 4));
            w.bits = static_cast<int>(Le(b, at + 22, 2));
            haveFormat = true;
        } else if (TagAt(b, at, "data") && haveFormat) {
            for (uint32_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
            w.ok = true;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one byte more.
        at += 8 + size + (size & 1);
    }
    return w;
}

// Reads a variable-length quantity and moves `at` past it.
uint32_t VarLen(const Bytes& b, size_t& at)
{
    // Each byte adds 7 bits and a set high bit means another byte follows, e.g. 81 00 gives 128.
    // At most 4 bytes are read.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t c = b.at(at++);
        v = v << 7 | (c & 0x7F);
        if (!(c & 0x80))
            return v;
    }
    return v;
}

struct MidiNote {
    int channel, key;
    uint32_t on, off; // ticks
};

struct MidiInfo {
    std::string error; // empty when the file parsed
    double seconds = 0.0;
    uint32_t ticksPerBar = 0; // in 4/4
    int programChanges = 0;
    int drumNotes = 0;
    int notes = 0;
    std::vector<MidiNote> played{}; // every note with its end, in the order they start
};

MidiInfo ParseMidi(const Bytes& b)
{
    MidiInfo m;
    // The header chunk must be exactly 6 bytes long.
    if (!TagAt(b, 0, "MThd") || Be(b, 4, 4) != 6)
        return {"no MThd header"};
    uint32_t format = Be(b, 8, 2), tracks = Be(b, 10, 2), division = Be(b, 12, 2);
    // Only formats 0 and 1 with ticks-per-quarter timing are accepted; a set top bit of the
    // division means SMPTE timing.
    if (format > 1 || tracks == 0 || division == 0 || (division & 0x8000))
        return {"unexpected format, track count or division"};
    // Only a set-tempo meta event at tick 0 of the first track changes this; any later tempo is
    // ignored.
    uint32_t microsPerQuarter = 500000; // the standard's default tempo
    uint32_t longestTicks = 0;
    // Four quarters to the bar, e.g. a division of 480 gives 1920 ticks.
    m.ticksPerBar = 4 * division;
    size_t at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (!TagAt(b, at, "MTrk"))
            return {"missing MTrk"};
        const size_t end = at + 8 + Be(b, at + 4, 4);
        if (end > b.size())
            return {"track runs past the file"};
        at += 8;
        // Ticks are absolute within the track and start again at 0 for each track.
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        std::vector<size_t> sounding; // indices into played of notes not yet ended
        while (at < end && !ended) {
            tick += VarLen(b, at);
            uint8_t first = b.at(at);
            // A byte with the high bit is a new status. Otherwise the previous channel status is
            // reused, which meta and sysex events never allow since they reset it to 0.
            if (first & 0x80) {
                status = first;
                ++at;
            } else if (status == 0 || status >= 0xF0) {
                return {"data byte without a running status"};
            }
            if (status == 0xFF) {
                uint8_t type = b.at(at++);
                uint32_t length = VarLen(b, at);
                if (type == 0x51 && length == 3 && t == 0 && tick == 0)
                    microsPerQuarter = Be(b, at, 3);
                ended = type == 0x2F;
                at += length;
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                at += VarLen(b, at);
                status = 0;
            } else {
                int kind = status >> 4;
                // Program change (C) and channel pressure (D) take one data byte; every other
                // channel message takes two.
                int dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
                if (kind == 0xC)
                    ++m.programChanges;
                const int channel = status & 0x0F;
                // A note-on with velocity 0 counts as a note-off.
                const bool on = kind == 0x9 && b.at(at + 1) > 0;
                if (on) {
                    ++m.notes;
                    if (channel == 9)
                        ++m.drumNotes;
                    // A note is stored with off equal to on until its note-off arrives.
                    sounding.push_back(m.played.size());
                    m.played.push_back({channel, b.at(at), tick, tick});
                } else if (kind == 0x8 || kind == 0x9) {
                    // Closes the earliest still-sounding note of the same channel and key; a
                    // note-off with no match is ignored.
                    auto same = std::find_if(sounding.begin(), sounding.end(), [&](size_t i) {
                        return m.played[i].channel == channel && m.played[i].key == b.at(at);
                    });
                    if (same != sounding.end()) {
                        m.played[*same].off = tick;
                        sounding.erase(same);
                    }
                }
                at += static_cast<size_t>(dataBytes);
            }
        }
        // A track must end with end-of-track exactly at its chunk's end.
        if (!ended || at != end)
            return {"track does not close with end-of-track at its end"};
        longestTicks = std::max(longestTicks, tick);
    }
    // Seconds follow from the longest track, e.g. 3840 ticks at division 480 and 500000 µs per
    // quarter give 4.0.
    m.seconds = static_cast<double>(longestTicks) / division * microsPerQuarter / 1e6;
    return m;
}

struct Mp3Info {
    std::string error;
    int frames = 0;
    double seconds = 0.0;
};

// Walks the MPEG audio frames from the first byte to the last.
Mp3Info ParseMp3(const Bytes& b)
{
    static const int kBitrates[2][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}, // MPEG-1 layer III
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}, // MPEG-2/2.5 layer III
    };
    static const int kRates[3] = {44100, 48000, 32000};
    Mp3Info m;
    size_t at = 0;
    int samples = 0, rate = 0;
    while (at < b.size()) {
        if (b.size() - at < 4)
            return {"trailing bytes after the last frame"};
        uint32_t h = Be(b, at, 4);
        // The top 11 bits must all be set as the frame sync.
        if ((h >> 21) != 0x7FF)
            return {"no frame sync at byte " + std::to_string(at)};
        int version = (h >> 19) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        int layer = (h >> 17) & 3;   // 1 layer III
        int bitrateIndex = (h >> 12) & 15, rateIndex = (h >> 10) & 3, padding = (h >> 9) & 1;
        // Version 1 is reserved, and layer bits of 1 mean layer III. A bitrate index of 0 or 15,
        // or a rate index of 3, is rejected.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            return {"invalid layer III header at byte " + std::to_string(at)};
        bool mpeg1 = version == 3;
        // The base rate is halved for MPEG-2 and quartered for MPEG-2.5.
        int frameRate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        if (rate != 0 && frameRate != rate)
            return {"sample rate changes between frames"};
        rate = frameRate;
        int kbps = kBitrates[mpeg1 ? 0 : 1][bitrateIndex];
        samples = mpeg1 ? 1152 : 576;
        // Frame length in bytes, e.g. MPEG-1 at 128 kbps and 44100 Hz gives 144·128000/44100 =
        // 417, or 418 with padding.
        at += static_cast<size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
        ++m.frames;
    }
    if (at != b.size())
        return {"last frame runs past the end"};
    // Each frame holds 1152 samples for MPEG-1 and 576 otherwise, so seconds = frames × samples /
    // rate.
    m.seconds = rate ? static_cast<double>(m.frames) * samples / rate : 0.0;
    return m;
}

} // namespace

TEST(AudioAssets, NamesAreTheThirtyFilesTheGameLoadsInOrder)
{
    std::vector<std::string> expected;
    // Expects the 21 effects se01..se21, then ala.wav, then each track stem as MIDI and then as
    // MP3, in that order.
    for (int n = 1; n <= 21; ++n)
        expected.push_back((n < 10 ? "snd/se0" : "snd/se") + std::to_string(n) + ".wav");
    expected.push_back("snd/ala.wav");
    for (const char* stem : {"QX00", "QX01", "QX02", "QX03", "QX04", "QX05", "QX07", "QX08"})
        expected.push_back(std::string("mid/") + stem + "STD.mid");
    for (const char* stem : {"QX00", "QX01", "QX02", "QX03", "QX04", "QX05", "QX07", "QX08"})
        expected.push_back(std::string("mp3/") + stem + ".mp3");
    EXPECT_EQ(AudioAssetNames(), expected);
}

TEST(AudioAssets, SoundsAreShortAudibleDistinctMonoPcm)
{
    std::set<std::vector<int16_t>> distinct;
    for (const std::string& name : NamesIn("snd")) {
        SCOPED_TRACE(name);
        WavInfo w = ParseWav(PackFile(name));
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        EXPECT_EQ(w.bits, 16);
        // Length in seconds comes from the sample count, which is correct for mono.
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        if (name == "snd/ala.wav") {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 6.0);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 1.5);
        }
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The peak must lie between 1/8 and 1/2 of full scale, i.e. above 4096 and below 16384.
        EXPECT_GT(peak, 32768 / 8) << "too quiet";
        EXPECT_LT(peak, 32768 / 2) << "leaves no room for the music and other effects";
        distinct.insert(w.samples);
    }
    // 22 different sample sets means no two of the 22 sound files are identical.
    EXPECT_EQ(distinct.size(), 22u);
}

TEST(AudioAssets, MidiTracksParseAndLastTheirScenes)
{
    for (const std::string& name : NamesIn("mid")) {
        SCOPED_TRACE(name);
        MidiInfo m = ParseMidi(PackFile(name));
        ASSERT_EQ(m.error, "");
        EXPECT_GE(m.seconds, TrackSeconds(name).least);
        EXPECT_LE(m.seconds, TrackSeconds(name).most);
        EXPECT_GE(m.programChanges, 3);
        EXPECT_GT(m.drumNotes, 0);
        EXPECT_GT(m.notes - m.drumNotes, 50);
    }
}

// The melody (channel 1 as musicians count) is music, not a loop: many
// different bars, most of which come back. A track ends on a held tonic
// rather than stopping: the last melody and bass notes share a pitch class,
// last a bar or more, and nothing starts after them.
TEST(AudioAssets, TracksRepeatWithVariationAndEndOnAHeldTonic)
{
    for (const std::string& name : NamesIn("mid")) {
        SCOPED_TRACE(name);
        MidiInfo m = ParseMidi(PackFile(name));
        ASSERT_EQ(m.error, "");
        std::vector<std::vector<uint32_t>> bars; // per bar: start in the bar, key, length
        std::vector<MidiNote> lead, bass;
        for (const MidiNote& n : m.played) {
            if (n.channel == 0) {
                lead.push_back(n);
                // Channel 0 is the lead and channel 2 the bass. Each lead note adds its offset in
                // the bar, key and length to its bar's list, so two bars match only if every one
                // of those values matches.
                size_t bar = n.on / m.ticksPerBar;
                bars.resize(std::max(bars.size(), bar + 1));
                bars[bar].insert(bars[bar].end(), {n.on % m.ticksPerBar,
                                                   static_cast<uint32_t>(n.key), n.off - n.on});
            }
            if (n.channel == 2)
                bass.push_back(n);
        }
        ASSERT_FALSE(lead.empty());
        ASSERT_FALSE(bass.empty());
        if (!IsJingle(name)) {
            std::vector<std::vector<uint32_t>> played;
            for (const std::vector<uint32_t>& bar : bars)
                if (!bar.empty())
                    played.push_back(bar);
            std::set<std::vector<uint32_t>> distinct(played.begin(), played.end());
            // For a track with 40 played bars, distinct bars must number from 24 up to 30.
            EXPECT_GE(distinct.size(), 24u) << "too few different bars: a loop";
            EXPECT_LE(distinct.size(), played.size() * 3 / 4) << "too little comes back";
        }
        uint32_t lastStart = 0;
        // The latest note start over all channels; the last lead and bass notes must both start
        // there.
        for (const MidiNote& n : m.played)
            lastStart = std::max(lastStart, n.on);
        for (const MidiNote* last : {&lead.back(), &bass.back()}) {
            EXPECT_EQ(last->on, lastStart);
            // Held for at least 9/10 of a bar, e.g. 1728 of 1920 ticks.
            EXPECT_GE(last->off - last->on, m.ticksPerBar * 9 / 10);
        }
        EXPECT_EQ(lead.back().key % 12, bass.back().key % 12);
    }
}

TEST(AudioAssets, Mp3TracksAreWholeFramesAsLongAsTheirMidi)
{
    std::vector<std::string> midis = NamesIn("mid"), mp3s = NamesIn("mp3");
    // MIDI and MP3 files are paired by index, so both lists must come out in the same track order.
    ASSERT_EQ(midis.size(), mp3s.size());
    for (size_t i = 0; i < mp3s.size(); ++i) {
        SCOPED_TRACE(mp3s[i]);
        Mp3Info m = ParseMp3(PackFile(mp3s[i]));
        ASSERT_EQ(m.error, "");
        EXPECT_GE(m.seconds, TrackSeconds(mp3s[i]).least);
        EXPECT_LE(m.seconds, TrackSeconds(mp3s[i]).most);
        // The render is of the same notes, with a short ring-out at the end.
        double midiSeconds = ParseMidi(PackFile(midis[i])).seconds;
        // The MP3 must be at least as long as its MIDI and no more than 3 seconds longer.
        EXPECT_GE(m.seconds, midiSeconds);
        EXPECT_LE(m.seconds, midiSeconds + 3.0);
    }
}

// The AssetIdentity suite synthesizes everything again: slow, so the sanitizer
// build leaves it out.
TEST(AssetIdentity, AnotherAudioWriteGivesTheSameBytes)
{
    const std::filesystem::path dir =
        std::filesystem::path(SHMUP_BINARY_DIR) / "audio_assets_test_out";
    // Clears old output first, so files left by an earlier run cannot pass the comparison.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WriteAudioAssets(dir.string()));
    for (const std::string& name : AudioAssetNames()) {
        SCOPED_TRACE(name);
        Bytes again = ReadBytes(dir / name);
        EXPECT_FALSE(again.empty());
        // Compares every byte with the pack's own copy.
        EXPECT_TRUE(again == PackFile(name));
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioAssets, WriteFailsWhenTheFoldersCannotBeMade)
{
    const std::filesystem::path blocker =
        std::filesystem::path(SHMUP_BINARY_DIR) / "audio_assets_test_blocker";
    // A plain file at this path blocks making folders under it, so WriteAudioAssets must return
    // false.
    std::ofstream(blocker) << "a file where a folder should be";
    EXPECT_FALSE(WriteAudioAssets((blocker / "pack").string()));
    std::filesystem::remove(blocker);
}

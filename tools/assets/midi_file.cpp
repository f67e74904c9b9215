#include "assets/midi_score.h"

#include <algorithm>
#include <cmath>

namespace {

// How much louder a part sounds through the game's sound font at full volume
// than the generator's own voice for it at level 0, in dB, by channel and
// program: each of the tunes' parts measured alone as K-weighted loudness
// through the mixer, averaged over the tunes that share it. A pair not listed
// counts as 0.
struct PartLoudness {
    int channel;
    int program;
    float db;
};
constexpr PartLoudness kSoundFontLoudness[] = {
    {0, 4, -4.1f},  {0, 19, -3.9f}, {0, 30, -0.5f}, {0, 60, 5.8f},   {0, 61, -3.2f}, {0, 80, 0.9f},
    {0, 81, 11.5f}, {1, 48, 10.6f}, {1, 50, 0.2f},  {1, 52, -4.6f},  {1, 89, -2.8f}, {2, 32, -8.1f},
    {2, 33, -5.1f}, {2, 34, -6.7f}, {2, 38, -9.7f}, {2, 39, -10.0f}, {3, 0, -15.7f}, {3, 11, -7.2f},
    {3, 46, -2.1f}, {3, 80, -4.6f}, {3, 81, 6.5f},  {4, 48, 13.6f},  {4, 52, -2.1f}, {4, 57, -4.1f},
    {4, 61, -7.3f}, {4, 62, -1.5f}, {4, 73, -5.3f},
};
constexpr float kDrumKitLoudness = -4.7f;

// The sound font's drum kit peaks far above its loudness: played 4 dB under
// its measure, it leaves the effects as much room over the MIDI as over the MP3.
constexpr float kDrumsUnderDb = 4.0f;

// The sound font scales a channel by 40 log10(value / 127) dB for controller 7.
uint8_t VolumeController(const ScorePart& part, float gainDb)
{
    float loudness = part.channel == kDrumChannel ? kDrumKitLoudness + kDrumsUnderDb : 0.0f;
    for (const PartLoudness& p : kSoundFontLoudness)
        if (p.channel == part.channel && p.program == part.program)
            loudness = p.db;
    const float value = 127.0f * std::pow(10.0f, (part.levelDb + gainDb - loudness) / 40.0f);
    return static_cast<uint8_t>(std::clamp(std::lround(value), 1L, 127L));
}

struct MidiEvent {
    int tick;
    int order; // note-offs before note-ons at one tick, so a repeated key restarts cleanly
    uint8_t bytes[3];
    int size;
};

void PutVarLen(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<uint8_t>(value & 0x7F);
    while (value >>= 7)
        buf[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
    while (n > 0)
        out.push_back(buf[--n]);
}

void PutBe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<uint8_t> EncodeMidi(const Score& score)
{
    std::vector<MidiEvent> events;
    for (const ScorePart& p : score.parts) {
        events.push_back({0, 0, {static_cast<uint8_t>(0xC0 | p.channel), p.program, 0}, 2});
        events.push_back(
            {0,
             1,
             {static_cast<uint8_t>(0xB0 | p.channel), 7, VolumeController(p, score.gainDb)},
             3});
    }
    for (const ScoreNote& n : score.notes) {
        events.push_back(
            {n.tick, 3, {static_cast<uint8_t>(0x90 | n.channel), n.key, n.velocity}, 3});
        events.push_back(
            {n.tick + n.length, 2, {static_cast<uint8_t>(0x80 | n.channel), n.key, 0}, 3});
    }
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::vector<uint8_t> track;
    const uint32_t microsPerQuarter = 60000000u / static_cast<uint32_t>(score.bpm);
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
    PutBe(track, microsPerQuarter, 3);
    track.insert(track.end(), {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
    int at = 0;
    for (const MidiEvent& e : events) {
        PutVarLen(track, static_cast<uint32_t>(e.tick - at));
        at = e.tick;
        track.insert(track.end(), e.bytes, e.bytes + e.size);
    }
    PutVarLen(track, static_cast<uint32_t>(std::max(score.lengthTicks - at, 0)));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    PutBe(out, 6, 4);
    PutBe(out, 0, 2); // format 0
    PutBe(out, 1, 2); // one track
    PutBe(out, kTicksPerQuarter, 2);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBe(out, static_cast<uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

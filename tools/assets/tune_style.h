// What the tune writers share: a tune's style, its key, its sections and the
// helpers that turn scale degrees into notes of the score.
#pragma once

#include "assets/midi_score.h"
#include "assets/synth_core.h"

#include <algorithm>
#include <cstdint>

enum class BassStyle { Eighths, Octaves, Sixteenths, Halves, Syncopated, Held };
enum class Groove { Rock, Drive, Syncopated, Boss, HalfTime, Soft, Ballad };
enum class SectionKind { Intro, Verse, Chorus, Bridge, Break, Outro };

constexpr int kLeadChannel = 0;
constexpr int kPadChannel = 1;
constexpr int kBassChannel = 2;
constexpr int kArpChannel = 3;
constexpr int kCounterChannel = 4;
constexpr int kBar = 4 * kTicksPerQuarter;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kSixteenth = kTicksPerQuarter / 4;

// Chord roots as scale degrees, one per bar, repeated through a section.
struct Progression {
    int chords[8];
    int length;
};

struct TuneStyle {
    int bpm;
    int tonic; // key of the tonic in the melody's octave
    const int* scale;
    Progression verse, chorus, bridge;
    Progression cadence; // the ending's two chords before the closing tonic
    int lift;            // semitones the last chorus and the ending rise
    int leadProgram, padProgram, bassProgram, arpProgram, counterProgram; // -1: no such part
    int arpStyle; // 1 sixteenths up, 2 eighths up and down, 3 broken eighths
    BassStyle bass;
    Groove groove;
    int density; // 0 long melody notes .. 2 busy
    uint32_t seed;
    int minSeconds;  // the tune lasts at least this long
    int sectionBars; // bars of a verse or chorus; bridges and breaks take half
};

// The key a section plays in: the style's, raised by the section's lift.
struct Key {
    int tonic;
    const int* scale;
};

struct Section {
    SectionKind kind;
    int firstBar;
    int bars;
    int round; // how many sections of this kind came before: variations grow with it
    Key key;
    const Progression* progression;
};

inline int ChordAt(const Section& s, int bar)
{
    return s.progression->chords[(bar - s.firstBar) % s.progression->length];
}

inline int RandomBelow(NoiseState& rng, int n)
{
    NextNoise(rng);
    return static_cast<int>(rng.state % static_cast<uint32_t>(n));
}

inline int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

inline int DegreeKey(const Key& key, int octaveShift, int degree)
{
    int octave = FloorDiv(degree, 7);
    return key.tonic + 12 * (octave + octaveShift) + key.scale[degree - 7 * octave];
}

// Chords on the upper degrees sit below the tonic so the harmony stays in one range.
inline int ChordRoot(int degree)
{
    return degree >= 4 ? degree - 7 : degree;
}

// 0, 2 or 4 when the degree is the chord's root, third or fifth; otherwise the step above it.
inline int ChordOffset(int degree, int chord)
{
    return ((degree - chord) % 7 + 7) % 7;
}

inline void AddNote(Score& score, int tick, int length, int channel, int key, int velocity)
{
    score.notes.push_back({tick, length, static_cast<uint8_t>(channel),
                           static_cast<uint8_t>(std::clamp(key, 0, 127)),
                           static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
}

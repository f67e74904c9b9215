#include "assets/audio_tunes.h"

#include "assets/synth_core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum class BassStyle { Eighths, Octaves, Sixteenths, Halves, Syncopated };
enum class Groove { Rock, Drive, Syncopated, Boss, HalfTime, Soft, Ballad };

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kHarmonicMinor[7] = {0, 2, 3, 5, 7, 8, 11};
constexpr int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};

constexpr int kLeadChannel = 0;
constexpr int kPadChannel = 1;
constexpr int kBassChannel = 2;
constexpr int kArpChannel = 3;
constexpr int kBar = 4 * kTicksPerQuarter;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kSixteenth = kTicksPerQuarter / 4;
constexpr double kTargetSeconds = 44.0;

struct TuneStyle {
    int bpm;
    int tonic; // key of the tonic in the melody's octave
    const int* scale;
    int progression[8]; // chord roots as scale degrees, one per bar
    int progressionLength;
    int leadProgram, padProgram, bassProgram, arpProgram; // -1: no such part
    int arpStyle;                                         // 1 sixteenths up, 2 eighths up and down
    BassStyle bass;
    Groove groove;
    int density; // 0 long melody notes .. 2 busy
    uint32_t seed;
};

// One row per mood; the seed picks the melody, so each tune keeps its own.
const TuneStyle kStyles[MusicTrackCount] = {
    // title: bright, heroic
    {120, 62, kMajor, {0, 4, 5, 3}, 4, 61, 48, 33, 46, 2, BassStyle::Octaves, Groove::Rock, 1, 11},
    // stage 1: driving
    {150, 69, kMinor, {0, 5, 3, 6}, 4, 81, 50, 38, 80, 1, BassStyle::Eighths, Groove::Drive, 1, 23},
    // stage 2: dark and mysterious
    {128,
     64,
     kPhrygian,
     {0, 1, 0, 6},
     4,
     80,
     89,
     39,
     11,
     2,
     BassStyle::Syncopated,
     Groove::Syncopated,
     1,
     37},
    // stage 3: fast and intense
    {164,
     60,
     kHarmonicMinor,
     {0, 5, 3, 4},
     4,
     30,
     48,
     34,
     81,
     1,
     BassStyle::Octaves,
     Groove::Drive,
     2,
     41},
    // boss: tense ostinato
    {144,
     59,
     kHarmonicMinor,
     {0, 0, 1, 0, 5, 5, 4, 4},
     8,
     61,
     48,
     38,
     -1,
     0,
     BassStyle::Sixteenths,
     Groove::Boss,
     1,
     53},
    // last boss: heavy and dramatic
    {108,
     66,
     kHarmonicMinor,
     {0, 5, 3, 4},
     4,
     19,
     52,
     38,
     81,
     1,
     BassStyle::Eighths,
     Groove::HalfTime,
     0,
     67},
    // interlude: calm
    {92, 65, kMajor, {0, 5, 1, 4}, 4, 4, 89, 33, 46, 2, BassStyle::Halves, Groove::Soft, 0, 71},
    // ending: warm and triumphant
    {80,
     60,
     kMajor,
     {0, 4, 5, 2, 3, 0, 3, 4},
     8,
     60,
     48,
     32,
     0,
     2,
     BassStyle::Halves,
     Groove::Ballad,
     0,
     83},
};

int RandomBelow(NoiseState& rng, int n)
{
    NextNoise(rng);
    return static_cast<int>(rng.state % static_cast<uint32_t>(n));
}

int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int DegreeKey(const TuneStyle& style, int base, int degree)
{
    int octave = FloorDiv(degree, 7);
    return base + 12 * octave + style.scale[degree - 7 * octave];
}

// Chords on the upper degrees sit below the tonic so the harmony stays in one range.
int ChordRoot(int degree)
{
    return degree >= 4 ? degree - 7 : degree;
}

void AddNote(Score& score, int tick, int length, int channel, int key, int velocity)
{
    score.notes.push_back({tick, length, static_cast<uint8_t>(channel),
                           static_cast<uint8_t>(std::clamp(key, 0, 127)),
                           static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
}

void AddPad(Score& score, const TuneStyle& style, int bar, int chord, int bars)
{
    int root = ChordRoot(chord);
    for (int i = 0; i < 3; ++i)
        AddNote(score, bar * kBar, bars * kBar - 20, kPadChannel,
                DegreeKey(style, style.tonic - 12, root + 2 * i), 58);
}

void AddBass(Score& score, const TuneStyle& style, int bar, int chord)
{
    int root = DegreeKey(style, style.tonic - 24, ChordRoot(chord));
    if (root < 28)
        root += 12;
    int fifth = DegreeKey(style, style.tonic - 24, ChordRoot(chord) + 4);
    int at = bar * kBar;
    switch (style.bass) {
    case BassStyle::Eighths:
        for (int i = 0; i < 8; ++i)
            AddNote(score, at + i * kEighth, kEighth - 30, kBassChannel, root, i % 2 ? 80 : 100);
        break;
    case BassStyle::Octaves:
        for (int i = 0; i < 8; ++i)
            AddNote(score, at + i * kEighth, kEighth - 30, kBassChannel, root + (i % 2) * 12,
                    i % 2 ? 85 : 100);
        break;
    case BassStyle::Sixteenths:
        for (int i = 0; i < 16; ++i) {
            bool accent = i == 0 || i == 3 || i == 6 || i == 10 || i == 12;
            int key = (i == 6 || i == 14) ? root + 12 : (i == 11 ? root + 1 : root);
            AddNote(score, at + i * kSixteenth, kSixteenth - 20, kBassChannel, key,
                    accent ? 110 : 78);
        }
        break;
    case BassStyle::Halves:
        AddNote(score, at, 2 * kTicksPerQuarter - 40, kBassChannel, root, 95);
        AddNote(score, at + 2 * kTicksPerQuarter, 2 * kTicksPerQuarter - 40, kBassChannel, fifth,
                85);
        break;
    case BassStyle::Syncopated:
        AddNote(score, at, 3 * kEighth - 30, kBassChannel, root, 105);
        AddNote(score, at + 3 * kEighth, 3 * kEighth - 30, kBassChannel, root, 90);
        AddNote(score, at + 6 * kEighth, kEighth - 30, kBassChannel, root + 12, 95);
        AddNote(score, at + 7 * kEighth, kEighth - 30, kBassChannel, fifth, 85);
        break;
    }
}

void AddArpeggio(Score& score, const TuneStyle& style, int bar, int chord)
{
    static const int kUp[4] = {0, 2, 4, 7};
    static const int kUpDown[8] = {0, 2, 4, 7, 9, 7, 4, 2};
    int root = ChordRoot(chord);
    int at = bar * kBar;
    if (style.arpStyle == 1) {
        for (int i = 0; i < 16; ++i)
            AddNote(score, at + i * kSixteenth, kSixteenth - 20, kArpChannel,
                    DegreeKey(style, style.tonic - 12, root + kUp[i % 4]), i % 4 ? 50 : 65);
    } else if (style.arpStyle == 2) {
        for (int i = 0; i < 8; ++i)
            AddNote(score, at + i * kEighth, kEighth, kArpChannel,
                    DegreeKey(style, style.tonic - 12, root + kUpDown[i]), i % 4 ? 52 : 64);
    }
}

// Kick 36, side stick 37, snare 38, closed hat 42, low tom 45, open hat 46, crash 49, ride 51.
void AddDrums(Score& score, const TuneStyle& style, int bar, bool hatsOnly, bool fill)
{
    int at = bar * kBar;
    auto hit = [&](int step, int key, int velocity) {
        AddNote(score, at + step * kSixteenth, kSixteenth, kDrumChannel, key, velocity);
    };
    for (int step = 0; step < 16; ++step) {
        bool fillZone = fill && step >= 12;
        switch (style.groove) {
        case Groove::Rock:
            if (step % 2 == 0)
                hit(step, 42, step % 4 ? 60 : 80);
            if (!hatsOnly && (step == 0 || step == 8 || step == 10))
                hit(step, 36, 110);
            if (!hatsOnly && (step == 4 || step == 12))
                hit(step, 38, 105);
            break;
        case Groove::Drive:
            hit(step, 42, step % 2 ? 45 : 75);
            if (!hatsOnly && step % 4 == 0)
                hit(step, 36, 115);
            if (!hatsOnly && (step == 4 || step == 12))
                hit(step, 38, 110);
            break;
        case Groove::Syncopated:
            if (step % 4 == 2)
                hit(step, 46, 65);
            else if (step % 2 == 0)
                hit(step, 42, 60);
            if (!hatsOnly && (step == 0 || step == 6 || step == 10))
                hit(step, 36, 110);
            if (!hatsOnly && (step == 4 || step == 12))
                hit(step, 38, 100);
            break;
        case Groove::Boss:
            hit(step, 42, step % 4 ? 50 : 80);
            if (!hatsOnly && step % 2 == 0)
                hit(step, 36, step % 4 ? 95 : 120);
            if (!hatsOnly && (step == 4 || step == 12))
                hit(step, 38, 115);
            break;
        case Groove::HalfTime:
            if (step % 2 == 0)
                hit(step, 42, 65);
            if (!hatsOnly && (step == 0 || step == 3 || step == 10))
                hit(step, 36, 120);
            if (!hatsOnly && step == 8)
                hit(step, 38, 120);
            break;
        case Groove::Soft:
            if (step % 4 == 0)
                hit(step, 51, 55);
            if (!hatsOnly && (step == 0 || step == 10))
                hit(step, 36, 70);
            if (!hatsOnly && (step == 4 || step == 12))
                hit(step, 37, 50);
            break;
        case Groove::Ballad:
            if (step % 4 == 0)
                hit(step, 51, 60);
            if (!hatsOnly && (step == 0 || step == 6))
                hit(step, 36, 85);
            if (!hatsOnly && step == 8)
                hit(step, 38, 80);
            break;
        }
        if (fillZone && !hatsOnly && style.groove != Groove::Soft)
            hit(step, step < 14 ? 38 : 45, 70 + 10 * (step - 12));
    }
}

// Nearest degree at or around `near` that is a tone of the chord on `chord`.
int SnapToChord(int near, int chord)
{
    int best = near;
    int bestDistance = 100;
    for (int d = near - 3; d <= near + 3; ++d) {
        int offset = ((d - chord) % 7 + 7) % 7;
        if (offset != 0 && offset != 2 && offset != 4)
            continue;
        if (std::abs(d - near) < bestDistance) {
            best = d;
            bestDistance = std::abs(d - near);
        }
    }
    return best;
}

// A four-bar melody phrase. The same kind and seed give the same rhythm and
// steps, so a repeated phrase is recognisable while its notes follow the chords.
void AddPhrase(Score& score, const TuneStyle& style, int firstBar, int kind)
{
    static const int kRhythms[3][5][8] = {
        {{4, 4}, {2, 2, 4}, {6, 2}, {3, 3, 2}, {2, 6}},
        {{2, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 2}, {2, 1, 1, 4}, {2, 2, 4}},
        {{1, 1, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2}, {3, 3, 2}, {2, 1, 1, 2, 2}},
    };
    static const int kSteps[8] = {-2, -1, -1, 0, 0, 1, 1, 2};
    NoiseState rng{style.seed * 7919u + static_cast<uint32_t>(kind) * 104729u + 1u};
    int degree = 4;
    for (int b = 0; b < 4; ++b) {
        int bar = firstBar + b;
        int chord = style.progression[bar % style.progressionLength];
        bool lastBar = b == 3;
        const int* rhythm = lastBar ? kRhythms[0][4] : kRhythms[style.density][RandomBelow(rng, 5)];
        int eighth = 0;
        for (int i = 0; eighth < 8 && rhythm[i] > 0; ++i) {
            int length = rhythm[i];
            bool strong = eighth % 4 == 0;
            bool last = eighth + length >= 8;
            int step = kSteps[RandomBelow(rng, 8)];
            // Near the ends of the range the line turns back instead of sticking to one note.
            if ((degree > 6 && step > 0) || (degree < 1 && step < 0))
                step = -step;
            degree += step;
            bool rest = !strong && !last && RandomBelow(rng, 8) == 0;
            if (strong || (lastBar && last))
                degree = SnapToChord(degree, chord);
            if (lastBar && last) {
                // Phrases end on the chord's root to sound finished.
                int offset = ((degree - chord) % 7 + 7) % 7;
                degree -= offset == 4 ? -3 : offset;
            }
            degree = std::clamp(degree, -1, 9);
            if (!rest)
                AddNote(score, bar * kBar + eighth * kEighth, length * kEighth - 30, kLeadChannel,
                        DegreeKey(style, style.tonic, degree), strong ? 108 : 94);
            eighth += length;
        }
    }
}

} // namespace

Score ComposeTune(int tune)
{
    const TuneStyle& style = kStyles[tune];
    Score score;
    score.bpm = style.bpm;
    const double barSeconds = 240.0 / style.bpm;
    const int bodyBars =
        std::max(8, static_cast<int>(std::lround(kTargetSeconds / barSeconds / 4)) * 4);
    const int introBars = 4;
    score.lengthTicks = (bodyBars + 1) * kBar;

    score.parts.push_back({kLeadChannel, static_cast<uint8_t>(style.leadProgram), 88});
    score.parts.push_back({kPadChannel, static_cast<uint8_t>(style.padProgram), 56});
    score.parts.push_back({kBassChannel, static_cast<uint8_t>(style.bassProgram), 80});
    if (style.arpProgram >= 0)
        score.parts.push_back({kArpChannel, static_cast<uint8_t>(style.arpProgram), 52});
    score.parts.push_back({kDrumChannel, 0, 72});

    static const int kPhraseKinds[4] = {0, 0, 1, 0};
    for (int bar = 0; bar < bodyBars; ++bar) {
        int chord = style.progression[bar % style.progressionLength];
        AddPad(score, style, bar, chord, 1);
        AddBass(score, style, bar, chord);
        if (style.arpProgram >= 0)
            AddArpeggio(score, style, bar, chord);
        AddDrums(score, style, bar, bar < 2, bar % 4 == 3);
        if (bar >= introBars && (bar - introBars) % 4 == 0) {
            int phrase = (bar - introBars) / 4;
            AddPhrase(score, style, bar, kPhraseKinds[phrase % 4]);
            if (phrase % 2 == 0)
                AddNote(score, bar * kBar, kBar, kDrumChannel, 49, 100);
        }
    }
    // A held tonic chord with a crash closes the tune.
    const int end = bodyBars;
    AddPad(score, style, end, 0, 1);
    AddNote(score, end * kBar, kBar - 20, kBassChannel, DegreeKey(style, style.tonic - 24, 0), 100);
    AddNote(score, end * kBar, kBar - 20, kLeadChannel, style.tonic, 105);
    AddNote(score, end * kBar, kBar, kDrumChannel, 49, 110);
    AddNote(score, end * kBar, kSixteenth, kDrumChannel, 36, 110);
    return score;
}

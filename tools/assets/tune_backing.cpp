/*
 * Writes one bar, or a held span of bars, of accompaniment into a Score: pad triads, bass lines in
 * several styles, arpeggios and drums. Every note goes through AddNote at a tick counted from bar
 * * kBar, on the pad, bass, arpeggio or drum channel, with pitches from DegreeKey on the key and
 * the chord's root. AddDrums lays each sixteenth from a groove through GrooveStep and then
 * overlays a fill; AddBass's Held style hands off to AddHeldBass.
 */
#include "assets/tune_backing.h"

namespace {

// General MIDI drum keys.
constexpr int kKick = 36, kSideStick = 37, kSnare = 38, kClosedHat = 42, kLowTom = 45,
              kOpenHat = 46, kCrash = 49, kRide = 51;
// Read as step - 8 over steps 8 to 15, so each key sounds on two sixteenths in a row.
constexpr int kLongFillKeys[8] = {38, 38, 50, 50, 48, 48, 45, 43}; // snare, then toms down

// Holds the score by reference and the bar's first tick; Hit puts a sixteenth-long note at a step
// from 0 to 15.
struct DrumBar {
    Score& score;
    int at;
    void Hit(int step, int key, int velocity)
    {
        AddNote(score, at + step * kSixteenth, kSixteenth, kDrumChannel, key, velocity);
    }
};

// One sixteenth of a groove: its hats always, its kick when `kick`, its
// snare when `beats`; `closedHats` picks hats over a ride where the groove has a choice.
void GrooveStep(DrumBar& d, Groove groove, int step, bool closedHats, bool kick, bool beats)
{
    // step counts sixteenths from the bar's start, so steps 4 and 12 fall on the second and fourth
    // quarter.
    switch (groove) {
    case Groove::Rock:
        if (step % 2 == 0)
            d.Hit(step, kClosedHat, step % 4 ? 60 : 80);
        if (kick && (step == 0 || step == 8 || step == 10))
            d.Hit(step, kKick, 110);
        if (beats && (step == 4 || step == 12))
            d.Hit(step, kSnare, 105);
        break;
    case Groove::Drive:
        d.Hit(step, kClosedHat, step % 2 ? 45 : 75);
        if (kick && step % 4 == 0)
            d.Hit(step, kKick, 115);
        if (beats && (step == 4 || step == 12))
            d.Hit(step, kSnare, 110);
        break;
    case Groove::Syncopated:
        if (step % 4 == 2)
            d.Hit(step, kOpenHat, 65);
        else if (step % 2 == 0)
            d.Hit(step, kClosedHat, 60);
        if (kick && (step == 0 || step == 6 || step == 10))
            d.Hit(step, kKick, 110);
        if (beats && (step == 4 || step == 12))
            d.Hit(step, kSnare, 100);
        break;
    case Groove::Boss:
        d.Hit(step, kClosedHat, step % 4 ? 50 : 80);
        if (kick && step % 2 == 0)
            d.Hit(step, kKick, step % 4 ? 95 : 120);
        if (beats && (step == 4 || step == 12))
            d.Hit(step, kSnare, 115);
        break;
    case Groove::HalfTime:
        if (step % 2 == 0)
            d.Hit(step, closedHats ? kClosedHat : kRide, 65);
        if (kick && (step == 0 || step == 3 || step == 10))
            d.Hit(step, kKick, 120);
        if (beats && step == 8)
            d.Hit(step, kSnare, 120);
        break;
    case Groove::Soft:
        if (step % 4 == 0)
            d.Hit(step, kRide, 55);
        if (kick && (step == 0 || step == 10))
            d.Hit(step, kKick, 70);
        if (beats && (step == 4 || step == 12))
            d.Hit(step, kSideStick, 50);
        break;
    case Groove::Ballad:
        if (step % 4 == 0)
            d.Hit(step, kRide, 60);
        if (kick && (step == 0 || step == 6))
            d.Hit(step, kKick, 85);
        if (beats && step == 8)
            d.Hit(step, kSnare, 80);
        break;
    }
}

} // namespace

int BassRoot(const Key& key, int chord)
{
    int root = DegreeKey(key, -2, ChordRoot(chord));
    // Keeps the bass root at key 28 or above by lifting anything lower an octave: 26 becomes 38.
    return root < 28 ? root + 12 : root;
}

void AddPad(Score& score, const Key& key, int bar, int chord, int bars, int velocity)
{
    // Each tone is folded into the octave from tonic - 17 up to tonic - 6: for tonic 60 that is
    // keys 43 to 54.
    const int lowest = key.tonic - 17;
    const int root = ChordRoot(chord);
    // Degrees root, root + 2 and root + 4 of the scale: the chord's triad.
    for (int i = 0; i < 3; ++i) {
        int k = DegreeKey(key, -1, root + 2 * i);
        while (k < lowest)
            k += 12;
        while (k >= lowest + 12)
            k -= 12;
        AddNote(score, bar * kBar, bars * kBar - 20, kPadChannel, k, velocity);
    }
}

void AddBass(Score& score, const Key& key, BassStyle style, int bar, int chord, int nextRoot)
{
    const int root = BassRoot(key, chord);
    const int fifth = DegreeKey(key, -2, ChordRoot(chord) + 4);
    // A change of chord is led into from a semitone below the next root.
    const int approach = nextRoot != root ? nextRoot - 1 : root;
    const int at = bar * kBar;
    switch (style) {
    case BassStyle::Eighths:
        for (int i = 0; i < 8; ++i)
            AddNote(score, at + i * kEighth, kEighth - 30, kBassChannel, i == 7 ? approach : root,
                    i % 2 ? 80 : 100);
        break;
    case BassStyle::Octaves:
        for (int i = 0; i < 8; ++i)
            AddNote(score, at + i * kEighth, kEighth - 30, kBassChannel,
                    i == 7 ? approach : root + (i % 2) * 12, i % 2 ? 85 : 100);
        break;
    case BassStyle::Sixteenths:
        for (int i = 0; i < 16; ++i) {
            // Accents on steps 0, 3, 6, 10 and 12; steps 6 and 14 jump an octave and step 11 is a
            // semitone above the root.
            bool accent = i == 0 || i == 3 || i == 6 || i == 10 || i == 12;
            int k = (i == 6 || i == 14) ? root + 12 : (i == 11 ? root + 1 : root);
            AddNote(score, at + i * kSixteenth, kSixteenth - 20, kBassChannel, k,
                    accent ? 110 : 78);
        }
        break;
    case BassStyle::Halves:
        AddNote(score, at, 2 * kTicksPerQuarter - 40, kBassChannel, root, 95);
        AddNote(score, at + 2 * kTicksPerQuarter, 2 * kTicksPerQuarter - 40, kBassChannel, fifth,
                85);
        break;
    case BassStyle::Syncopated:
        // Dotted quarter, dotted quarter, then two eighths: root, root, octave, fifth.
        AddNote(score, at, 3 * kEighth - 30, kBassChannel, root, 105);
        AddNote(score, at + 3 * kEighth, 3 * kEighth - 30, kBassChannel, root, 90);
        AddNote(score, at + 6 * kEighth, kEighth - 30, kBassChannel, root + 12, 95);
        AddNote(score, at + 7 * kEighth, kEighth - 30, kBassChannel, fifth, 85);
        break;
    case BassStyle::Held:
        AddHeldBass(score, key, bar, chord, 1);
        break;
    }
}

void AddHeldBass(Score& score, const Key& key, int bar, int chord, int bars)
{
    AddNote(score, bar * kBar, bars * kBar - 20, kBassChannel, BassRoot(key, chord), 100);
}

void AddArpeggio(Score& score, const Key& key, int style, int bar, int chord, int velocity)
{
    // Scale-degree offsets from the chord root; 7 degrees is the root an octave up.
    static const int kUp[4] = {0, 2, 4, 7};
    static const int kUpDown[8] = {0, 2, 4, 7, 9, 7, 4, 2};
    static const int kBroken[8] = {0, 4, 2, 4, 7, 4, 2, 4};
    const int root = ChordRoot(chord);
    const int at = bar * kBar;
    // Style 1 plays sixteenths, 2 and 3 eighths, and any other style adds nothing; the first note
    // of each group of four keeps the full velocity.
    if (style == 1) {
        for (int i = 0; i < 16; ++i)
            AddNote(score, at + i * kSixteenth, kSixteenth - 20, kArpChannel,
                    DegreeKey(key, -1, root + kUp[i % 4]), i % 4 ? velocity - 15 : velocity);
    } else if (style == 2 || style == 3) {
        const int* pattern = style == 2 ? kUpDown : kBroken;
        for (int i = 0; i < 8; ++i)
            AddNote(score, at + i * kEighth, kEighth, kArpChannel,
                    DegreeKey(key, -1, root + pattern[i]), i % 4 ? velocity - 12 : velocity);
    }
}

void AddDrums(Score& score, Groove groove, DrumFeel feel, int bar, DrumFill fill, bool crash)
{
    DrumBar d{score, bar * kBar};
    // Added before the Finish check so a closing bar can end on a crash and a kick.
    if (crash)
        AddNote(score, d.at, kBar, kDrumChannel, kCrash, 100);
    if (feel == DrumFeel::Finish) {
        d.Hit(0, kKick, 115);
        return;
    }
    const bool hatsOnly = feel == DrumFeel::HatsOnly;
    if (hatsOnly)
        fill = DrumFill::None;
    // First step of the fill: Short covers the last quarter, Long the last half, Roll the whole
    // bar, and no fill gives 16 so the check below never lets a fill through.
    const int fillFrom = fill == DrumFill::Short  ? 12
                         : fill == DrumFill::Long ? 8
                         : fill == DrumFill::Roll ? 0
                                                  : 16;
    for (int step = 0; step < 16; ++step) {
        if (feel == DrumFeel::Build) {
            // Eighth hats and a kick on every beat, under the roll that ends the build.
            if (step % 2 == 0)
                d.Hit(step, kClosedHat, 60);
            if (step % 4 == 0)
                d.Hit(step, kKick, 100);
        } else {
            // Where the fill plays, the groove keeps only its hats and kick.
            GrooveStep(d, feel == DrumFeel::HalfTime ? Groove::HalfTime : groove, step,
                       feel == DrumFeel::Full, !hatsOnly, !hatsOnly && step < fillFrom);
        }
        if (step < fillFrom)
            continue;
        if (fill == DrumFill::Roll)
            d.Hit(step, kSnare, 40 + 5 * step);
        else if (fill == DrumFill::Long)
            d.Hit(step, kLongFillKeys[step - 8], 70 + 5 * (step - 8));
        else
            d.Hit(step, step < 14 ? kSnare : kLowTom, 70 + 10 * (step - 12));
    }
}

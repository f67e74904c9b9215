// The tunes' melodies: themes built from short motifs, their ornamented
// variations, and the slow counter-line that answers them.
#pragma once

#include "assets/tune_style.h"

#include <vector>

// A melody note as a scale degree (0 the tonic of the melody's octave) on a
// grid of eighths counted from the theme's first bar.
struct MelodyNote {
    int at;
    int length;
    int degree;
};

// An eight-bar theme over the progression's first eight bars: a two-bar idea,
// the idea again over the next chords, a continuation that climbs on the
// idea's first bar, and a cadence on the last bar's chord, onto its root when
// `closed` or its fifth (an open ending that asks to go on) otherwise. A seed
// gives the same theme up to the cadence either way.
std::vector<MelodyNote> MakeTheme(const Progression& progression, uint32_t seed, int density,
                                  int startDegree, bool closed);

// The theme with its long notes broken up: a passing or neighbour note fills
// the last eighth of each note that lasts three eighths or more.
std::vector<MelodyNote> Ornamented(const std::vector<MelodyNote>& notes);

// Writes the notes from `firstBar` on, every degree moved by `degreeShift`
// and every key by `octaves`; only the notes that start in bars
// [fromBar, toBar) of the theme are written.
void AddMelody(Score& score, const Key& key, const std::vector<MelodyNote>& notes, int firstBar,
               int channel, int degreeShift, int octaves, int velocity, int fromBar = 0,
               int toBar = 8);

// Two long notes a bar an octave below the lead, each a chord tone a step or
// so from the one before, rising and falling within an octave.
void AddCounterLine(Score& score, const Section& section, int fromBar, int toBar, int velocity);

// The closing line: four half notes over the two cadence chords, each the
// chord tone nearest a step below the one before, then the tonic held for two
// bars.
void AddClosingLine(Score& score, const Key& key, const int cadence[2], int firstBar, int velocity);

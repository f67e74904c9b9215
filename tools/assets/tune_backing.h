// The tunes' backing: chords, bass lines, arpeggios and drums, one bar at a time.
#pragma once

#include "assets/tune_style.h"

enum class DrumFeel { Full, HatsOnly, HalfTime, Build, Finish };
enum class DrumFill { None, Short, Long, Roll };

// The chord held for `bars` bars in a close voicing within one octave, so
// that moving from chord to chord moves the voices little.
void AddPad(Score& score, const Key& key, int bar, int chord, int bars, int velocity);

// The bass key of the chord's root.
int BassRoot(const Key& key, int chord);

// One bar of bass; `nextRoot`, the next bar's bass key, lets the eighth-note
// styles lead into it.
void AddBass(Score& score, const Key& key, BassStyle style, int bar, int chord, int nextRoot);

// The chord's root held for `bars` bars.
void AddHeldBass(Score& score, const Key& key, int bar, int chord, int bars);

// One bar of broken chord: 1 sixteenths up, 2 eighths up and down, 3 eighths
// around the chord's fifth.
void AddArpeggio(Score& score, const Key& key, int style, int bar, int chord, int velocity);

void AddDrums(Score& score, Groove groove, DrumFeel feel, int bar, DrumFill fill, bool crash);

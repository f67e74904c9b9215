// The music tracks, composed from a few rules per mood: tune t is the
// game's track t (mp3TrackFiles, midiTrackFiles).
#pragma once

#include "assets/midi_score.h"
#include "common/asset_files.h"

Score ComposeTune(int tune);

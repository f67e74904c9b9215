// The music tracks, composed from a few rules per mood: tune t is the
// game's track t (mp3TrackFiles, midiTrackFiles). A tune is laid out in
// sections (intro, verses and choruses on two themes, bridges, breaks, a
// raised last chorus and an ending) until it lasts its style's length.
#pragma once

#include "assets/midi_score.h"
#include "common/asset_files.h"

Score ComposeTune(int tune);

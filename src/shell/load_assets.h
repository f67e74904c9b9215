#pragma once

#include "common/asset_files.h"

// The music files by track, in the order of musicTracks: QX00 .. QX05, QX07, QX08.
extern const char* const mp3TrackFiles[MusicTrackCount];
extern const char* const midiTrackFiles[MusicTrackCount];

// Loads every picture into its handle (each path built in pathBuffer), every
// sound effect and the alarm, then the music: MP3 tracks as sound handles, or
// in MIDI mode each MIDI file played and stopped once.
void LoadAssets();

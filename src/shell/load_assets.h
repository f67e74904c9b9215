#pragma once

// Loads every picture into its handle (each path built in pathBuffer), every
// sound effect and the alarm, then the music: MP3 tracks as sound handles, or
// in MIDI mode each MIDI file played and stopped once.
void LoadAssets();

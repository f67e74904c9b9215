// The sound and music part of the stand-in asset pack.
#pragma once

#include <string>
#include <vector>

// Writes snd/se01.wav .. se21.wav, snd/ala.wav, the eight MIDI tracks in mid/
// and their MP3 renders in mp3/ under outDir, creating the folders. False when
// a folder or file cannot be written.
bool WriteAudioAssets(const std::string& outDir);

// The 30 paths WriteAudioAssets writes, relative to outDir: snd, then mid, then mp3.
std::vector<std::string> AudioAssetNames();

/*
 * Loads every asset once at start-up. Pictures come from the run table into pictureRunHandles,
 * then the sound effects and the alarm, then the music for the chosen mode. All paths use
 * backslashes.
 */
#include "shell/load_assets.h"

#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"

#include <cstdio>
#include <iterator>

namespace {

void LoadPictures()
{
    for (size_t r = 0; r < std::size(pictureRuns); r++) {
        const PictureRun& run = pictureRuns[r];
        for (int k = 0; k < run.count; k++) {
            switch (run.naming) {
            case PictureSingle:
                std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%s.bmp", run.stem);
                break;
            case PictureNumbered:
                // Numbered files count from 001: entry k loads the stem with k + 1 in three
                // digits, so k 0 gives _001.
                std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%s_%03d.bmp", run.stem, k + 1);
                break;
            case PictureDigits:
                // Digit files count from 0: entry k loads the stem followed by k.
                std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%s%d.bmp", run.stem, k);
                break;
            }
            pictureRunHandles[r][k] = LoadGraphFile(pathBuffer);
        }
    }
}

void LoadSounds()
{
    char name[32];
    for (int n = 1; n <= SoundEffectCount; n++) {
        // Request n loads se with n in two digits into entry n - 1.
        std::snprintf(name, sizeof name, "snd\\se%02d.wav", n);
        soundEffects[n - 1] = LoadSound(name);
    }
    alarmSound = LoadSound("snd\\ala.wav");
    SetMidiMethod(0);
}

void LoadMusic()
{
    if (mp3Music) {
        for (int t = 0; t < MusicTrackCount; t++) {
            // Only MP3 mode keeps handles for the tracks.
            musicTracks[t] = LoadSound(mp3TrackFiles[t]);
        }
        return;
    }
    // Opens and closes each MIDI file once, so none is met for the first time mid-game.
    for (int t = 0; t < MusicTrackCount; t++) {
        PlayMusicFile(midiTrackFiles[t], PlayTypeBack);
        StopMusicFile();
    }
}

} // namespace

void LoadAssets()
{
    LoadPictures();
    LoadSounds();
    LoadMusic();
}

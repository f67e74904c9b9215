/*
 * Serves the one-shot sound and music requests that the scenes leave in gameState. Each server
 * acts on a positive request and then clears it, so a request plays once. Music goes through MIDI
 * files when mp3Music is 0 and through loaded sound handles otherwise. Both routes map a request
 * to a track through the same table.
 */
#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"

void ServeSoundRequest()
{
    if (gameState.soundRequest > 0) {
        if (gameState.soundRequest <= SoundEffectCount) {
            // Requests count from 1, so request n plays soundEffects[n - 1]. A request above
            // SoundEffectCount plays nothing but is still cleared.
            PlaySoundHandle(soundEffects[gameState.soundRequest - 1], PlayTypeBack);
        }
        gameState.soundRequest = 0;
    }
}

namespace {

// Track index (into musicTracks and midiTrackFiles) of requests 1..9; -1 the alarm.
constexpr int requestTrack[10] = {0, 0, 1, 2, 3, 4, 5, -1, 6, 7};

void ServeMidiRequest(int request)
{
    // The alarm is a sound, not MIDI music: a later request leaves it playing.
    StopMusicFile();
    // A request above 9 only stops what is playing.
    if (request > 9) {
        return;
    }
    const int track = requestTrack[request];
    if (track < 0) {
        PlaySoundHandle(alarmSound, PlayTypeBack);
    } else {
        PlayMusicFile(midiTrackFiles[track], PlayTypeBack);
    }
}

void ServeMp3Request(int request)
{
    // Every music handle and the alarm are stopped first. For example, request 7 stops all eight
    // tracks and the alarm, then plays alarmSound again.
    for (int t = 0; t < 6; t++) {
        StopSoundHandle(musicTracks[t]);
    }
    StopSoundHandle(alarmSound);
    StopSoundHandle(musicTracks[6]);
    StopSoundHandle(musicTracks[7]);
    if (request > 9) {
        return;
    }
    const int track = requestTrack[request];
    PlaySoundHandle(track < 0 ? alarmSound : musicTracks[track], PlayTypeBack);
}

} // namespace

void ServeMusicRequest()
{
    if (gameState.musicRequest <= 0) {
        return;
    }
    if (mp3Music == 0) {
        ServeMidiRequest(gameState.musicRequest);
    } else {
        ServeMp3Request(gameState.musicRequest);
    }
    gameState.musicRequest = 0;
}

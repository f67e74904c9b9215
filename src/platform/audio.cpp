// Sounds and music. On the window backend SDL2_mixer plays them: effects as
// chunks held in memory, MP3 tracks streamed as music, MIDI through FluidSynth.
// On the headless backend nothing plays; every call is written to the audio
// log instead. A file that cannot be used plays as nothing, with a log line.
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int MixChannels = 32; // effects that may sound at once

struct Sound {
    std::string name; // as the game passed it, with '/' separators
    Mix_Chunk* chunk;
    Mix_Music* track;
};

std::vector<Sound> sounds;
bool audioOpen = false;
int midiMethod = 0;
Mix_Music* midiMusic = nullptr;
Mix_Music* playingMusic = nullptr; // the track or MIDI music last started

bool EndsWith(const std::string& text, const char* suffix)
{
    std::string s = suffix;
    if (text.size() < s.size()) {
        return false;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        char c = text[text.size() - s.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != s[i]) {
            return false;
        }
    }
    return true;
}

// Without a device the file is still checked, so that a missing or broken
// file is logged and gets -1 just as it would with sound.
bool ReadableAs(const std::string& path, bool mp3)
{
    if (!mp3) {
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
            return false;
        }
        SDL_FreeWAV(data);
        return true;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    unsigned char head[3] = {};
    size_t got = std::fread(head, 1, 3, f);
    std::fclose(f);
    // An ID3 tag or an MPEG audio frame sync.
    return got == 3 && ((head[0] == 'I' && head[1] == 'D' && head[2] == '3') ||
                        (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0));
}

Sound* FindSound(int handle)
{
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) {
        return nullptr;
    }
    return &sounds[handle];
}

void HaltMusicIf(Mix_Music* music)
{
    if (music && playingMusic == music) {
        Mix_HaltMusic();
        playingMusic = nullptr;
    }
}

void FreeMidiMusic()
{
    if (midiMusic) {
        HaltMusicIf(midiMusic);
        Mix_FreeMusic(midiMusic);
        midiMusic = nullptr;
    }
}

} // namespace

void OpenAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        AppLog(std::string("No sound: ") + SDL_GetError());
        return;
    }
    int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    if (!(decoders & MIX_INIT_MP3)) {
        AppLog("No MP3 decoder: MP3 tracks will not play");
    }
    if (!(decoders & MIX_INIT_MID)) {
        AppLog("No MIDI synthesizer: MIDI music will not play");
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        AppLog(std::string("No sound: ") + Mix_GetError());
        Mix_Quit();
        return;
    }
    Mix_AllocateChannels(MixChannels);
    Mix_SetSoundFonts(SHMUP_SOUNDFONT_FILE);
    audioOpen = true;
}

void CloseAudio()
{
    if (audioOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Sound& s : sounds) {
        if (s.chunk) {
            Mix_FreeChunk(s.chunk);
        }
        if (s.track) {
            Mix_FreeMusic(s.track);
        }
    }
    sounds.clear();
    FreeMidiMusic();
    playingMusic = nullptr;
    if (audioOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        audioOpen = false;
    }
}

void PauseAudio()
{
    if (audioOpen) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void ResumeAudio()
{
    if (audioOpen) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int LoadSound(const char* fileName)
{
    std::string name = HostPath(fileName);
    bool mp3 = EndsWith(name, ".mp3");
    Sound sound{name, nullptr, nullptr};
    std::string problem = FileProblem(name);
    if (problem.empty() && audioOpen) {
        if (mp3) {
            sound.track = Mix_LoadMUS(name.c_str());
        } else {
            sound.chunk = Mix_LoadWAV(name.c_str());
        }
        if (!sound.track && !sound.chunk) {
            problem = Mix_GetError();
        }
    } else if (problem.empty() && !ReadableAs(name, mp3)) {
        problem = mp3 ? "not an MP3 file" : "not a WAV file";
    }
    if (!problem.empty()) {
        AppLog("Cannot load the sound " + name + ": " + problem);
        return -1;
    }
    sounds.push_back(sound);
    return static_cast<int>(sounds.size()) - 1;
}

int PlaySoundHandle(int handle, int /*playType*/)
{
    Sound* sound = FindSound(handle);
    if (headlessBackend) {
        HeadlessRecordAudio("play " + (sound ? sound->name : std::to_string(handle)));
    }
    if (!sound) {
        return -1;
    }
    if (!audioOpen) {
        return 0;
    }
    if (sound->chunk) {
        // No free channel: this effect is dropped, the ones playing go on.
        return Mix_PlayChannel(-1, sound->chunk, 0) < 0 ? -1 : 0;
    }
    if (Mix_PlayMusic(sound->track, 1) != 0) {
        AppLog("Cannot play the sound " + sound->name + ": " + Mix_GetError());
        playingMusic = nullptr;
        return -1;
    }
    playingMusic = sound->track;
    return 0;
}

int StopSoundHandle(int handle)
{
    Sound* sound = FindSound(handle);
    if (headlessBackend) {
        HeadlessRecordAudio("stop " + (sound ? sound->name : std::to_string(handle)));
    }
    if (!sound) {
        return -1;
    }
    if (!audioOpen) {
        return 0;
    }
    if (sound->chunk) {
        for (int channel = 0; channel < MixChannels; ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->chunk) {
                Mix_HaltChannel(channel);
            }
        }
    }
    HaltMusicIf(sound->track);
    return 0;
}

// There is one way to play MIDI here; the choice is kept only to be asked.
int SetMidiMethod(int method)
{
    midiMethod = method;
    return 0;
}

int PlayMusicFile(const char* fileName, int /*playType*/)
{
    std::string name = HostPath(fileName);
    if (headlessBackend) {
        HeadlessRecordAudio("playmusic " + name);
    }
    FreeMidiMusic();
    std::string problem = FileProblem(name);
    if (!problem.empty()) {
        AppLog("Cannot open the music " + name + ": " + problem);
        return -1;
    }
    if (!audioOpen) {
        return 0;
    }
    midiMusic = Mix_LoadMUS(name.c_str());
    if (!midiMusic) {
        AppLog("Cannot load the music " + name + ": " + Mix_GetError());
        return -1;
    }
    if (Mix_PlayMusic(midiMusic, 1) != 0) {
        AppLog("Cannot play the music " + name + ": " + Mix_GetError());
        return -1;
    }
    playingMusic = midiMusic;
    return 0;
}

int StopMusicFile()
{
    if (headlessBackend) {
        HeadlessRecordAudio("stopmusic");
    }
    FreeMidiMusic();
    return 0;
}

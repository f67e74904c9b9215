#include "assets/audio_assets.h"

#include "assets/audio_effects.h"
#include "assets/audio_files.h"
#include "assets/audio_tunes.h"
#include "assets/file_bytes.h"
#include "assets/synth_core.h"
#include "assets/synth_music.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

constexpr int kMusicSampleRate = 22050;
constexpr int kMusicKbps = 48; // keeps the whole band at this rate, for a quarter less than 64

std::string EffectName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "snd/se%02d.wav", n);
    return name;
}

// The folder and file the game names with a backslash, as a path in the pack.
std::string PackPath(const char* gameName)
{
    std::string path = gameName;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

struct TuneFiles {
    std::vector<uint8_t> midi;
    std::vector<uint8_t> mp3;
};

void MakeTune(int tune, TuneFiles* files)
{
    Score score = ComposeTune(tune);
    std::vector<int16_t> pcm;
    {
        // Tens of megabytes for a long tune, on every tune's thread at once: gone before encoding.
        std::vector<float> samples = RenderScore(score, kMusicSampleRate);
        score.gainDb = LevelMusic(samples);
        pcm = ToPcm16(samples);
    }
    files->midi = EncodeMidi(score);
    files->mp3 = EncodeMp3(pcm, kMusicSampleRate, kMusicKbps);
}

} // namespace

std::vector<std::string> AudioAssetNames()
{
    std::vector<std::string> names;
    for (int n = 1; n <= SoundEffectCount; ++n)
        names.push_back(EffectName(n));
    names.push_back("snd/ala.wav");
    for (const char* midi : midiTrackFiles)
        names.push_back(PackPath(midi));
    for (const char* mp3 : mp3TrackFiles)
        names.push_back(PackPath(mp3));
    return names;
}

bool WriteAudioAssets(const std::string& outDir)
{
    const std::filesystem::path root(outDir);
    for (const char* folder : {"snd", "mid", "mp3"}) {
        std::error_code error;
        std::filesystem::create_directories(root / folder, error);
        if (error)
            return false;
    }

    // Rendering and encoding the tunes is most of the work; each runs on its
    // own thread and owns all its state, so the bytes do not depend on timing.
    TuneFiles tunes[MusicTrackCount];
    std::vector<std::thread> workers;
    for (int t = 0; t < MusicTrackCount; ++t)
        workers.emplace_back(MakeTune, t, &tunes[t]);

    bool ok = true;
    for (int n = 1; n <= SoundEffectCount; ++n)
        ok = WriteFileBytes((root / EffectName(n)).string(),
                            EncodeWav(ToPcm16(RenderSoundEffect(n)), kEffectSampleRate)) &&
             ok;
    ok = WriteFileBytes((root / "snd/ala.wav").string(),
                        EncodeWav(ToPcm16(RenderAlarm()), kEffectSampleRate)) &&
         ok;

    for (std::thread& w : workers)
        w.join();
    for (int t = 0; t < MusicTrackCount; ++t) {
        ok = !tunes[t].mp3.empty() && ok;
        ok = WriteFileBytes((root / PackPath(midiTrackFiles[t])).string(), tunes[t].midi) && ok;
        ok = WriteFileBytes((root / PackPath(mp3TrackFiles[t])).string(), tunes[t].mp3) && ok;
    }
    return ok;
}

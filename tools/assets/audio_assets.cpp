#include "assets/audio_assets.h"

#include "assets/audio_effects.h"
#include "assets/audio_files.h"
#include "assets/audio_tunes.h"
#include "assets/file_bytes.h"
#include "assets/synth_core.h"
#include "assets/synth_music.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

constexpr int kMusicSampleRate = 22050;
constexpr int kMusicKbps = 64;

std::string EffectName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "snd/se%02d.wav", n);
    return name;
}

struct TuneFiles {
    std::vector<uint8_t> midi;
    std::vector<uint8_t> mp3;
};

void MakeTune(int tune, TuneFiles* files)
{
    Score score = ComposeTune(tune);
    files->midi = EncodeMidi(score);
    files->mp3 =
        EncodeMp3(ToPcm16(RenderScore(score, kMusicSampleRate)), kMusicSampleRate, kMusicKbps);
}

} // namespace

std::vector<std::string> AudioAssetNames()
{
    std::vector<std::string> names;
    for (int n = 1; n <= SoundEffectCount; ++n)
        names.push_back(EffectName(n));
    names.push_back("snd/ala.wav");
    for (int t = 0; t < MusicTrackCount; ++t)
        names.push_back(std::string("mid/") + TuneStem(t) + "STD.mid");
    for (int t = 0; t < MusicTrackCount; ++t)
        names.push_back(std::string("mp3/") + TuneStem(t) + ".mp3");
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
        ok = WriteFileBytes((root / "mid" / (std::string(TuneStem(t)) + "STD.mid")).string(),
                            tunes[t].midi) &&
             ok;
        ok = WriteFileBytes((root / "mp3" / (std::string(TuneStem(t)) + ".mp3")).string(),
                            tunes[t].mp3) &&
             ok;
    }
    return ok;
}

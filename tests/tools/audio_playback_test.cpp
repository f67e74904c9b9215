// The generated sounds and music in the mixer the game plays them with: they
// load, and music and effects together stay under full scale.
#include "assets/audio_assets.h"
#include "tools/audio_pack.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<int16_t>; // interleaved stereo at 44100 Hz, as the game opens the mixer

constexpr int kRate = 44100;
constexpr size_t kSecond = 2 * kRate;

// As the game opens it (src/platform/audio.cpp).
void OpenMixer()
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    ASSERT_EQ(Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_SetSoundFonts("/usr/share/sounds/sf2/TimGM6mb.sf2");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
}

void CloseMixer()
{
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

class AudioPlayback : public testing::Test {
  protected:
    void SetUp() override
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        OpenMixer();
    }
    void TearDown() override { CloseMixer(); }
};

// A sound file decoded and converted as the mixer holds it.
Samples Decoded(const std::string& name)
{
    Mix_Chunk* chunk = Mix_LoadWAV(PackPath(name).c_str());
    if (!chunk) {
        ADD_FAILURE() << name << ": " << Mix_GetError();
        return {};
    }
    const int16_t* first = reinterpret_cast<const int16_t*>(chunk->abuf);
    Samples s(first, first + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return s;
}

int Peak(const Samples& s)
{
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

struct Loudness {
    double rmsDb;          // of the whole track
    Samples loudestSecond; // the second with the most energy, in steps of a tenth
};

Loudness Measure(const Samples& music)
{
    constexpr size_t kStep = kSecond / 10;
    std::vector<double> steps(music.size() / kStep, 0.0); // the energy of each tenth
    double total = 0.0;
    const int16_t* s = music.data();
    for (size_t step = 0; step < steps.size(); ++step) {
        double sum = 0.0;
        for (size_t i = step * kStep; i < (step + 1) * kStep; ++i)
            sum += static_cast<double>(s[i]) * s[i];
        steps[step] = sum;
        total += sum;
    }
    size_t best = 0;
    double bestEnergy = -1.0;
    for (size_t first = 0; first + 10 <= steps.size(); ++first) {
        double energy = 0.0;
        for (size_t k = first; k < first + 10; ++k)
            energy += steps[k];
        if (energy > bestEnergy) {
            bestEnergy = energy;
            best = first * kStep;
        }
    }
    const size_t end = std::min(music.size(), best + kSecond);
    const double rms = std::sqrt(total / static_cast<double>(steps.size() * kStep)) / 32768.0;
    return {20.0 * std::log10(rms), Samples(music.begin() + static_cast<long>(best),
                                            music.begin() + static_cast<long>(end))};
}

// The effect started `offset` samples into the music (before it when
// negative) and summed as the mixer sums a channel into the music.
int FullScaleSamples(Samples music, const Samples& effect, long offset)
{
    const long from = std::max(0L, -offset);
    const long to =
        std::min(static_cast<long>(effect.size()), static_cast<long>(music.size()) - offset);
    if (to > from)
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(music.data() + offset + from),
                           reinterpret_cast<const Uint8*>(effect.data() + from), AUDIO_S16SYS,
                           static_cast<Uint32>(2 * (to - from)), MIX_MAX_VOLUME);
    return static_cast<int>(std::count_if(music.begin(), music.end(),
                                          [](int16_t v) { return v >= 32767 || v <= -32767; }));
}

// The effect over the music every twentieth of a second, and with its
// loudest sample on the music's loudest sample of the same sign.
int WorstFullScaleSamples(const Samples& music, const Samples& effect)
{
    int worst = 0;
    for (long offset = 0; offset < static_cast<long>(music.size()); offset += kSecond / 20)
        worst = std::max(worst, FullScaleSamples(music, effect, offset));
    for (int sign : {1, -1}) {
        auto signedLess = [sign](int16_t a, int16_t b) { return sign * a < sign * b; };
        long musicPeak = std::max_element(music.begin(), music.end(), signedLess) - music.begin();
        long effectPeak =
            std::max_element(effect.begin(), effect.end(), signedLess) - effect.begin();
        worst = std::max(worst, FullScaleSamples(music, effect, musicPeak - effectPeak));
    }
    return worst;
}

// The effect with the loudest sample: the one most likely to push the music over.
Samples LoudestEffect()
{
    Samples loudest;
    for (const std::string& name : NamesIn("snd")) {
        Samples s = Decoded(name);
        if (Peak(s) > Peak(loudest))
            loudest = s;
    }
    return loudest;
}

} // namespace

TEST_F(AudioPlayback, EverySoundAndTrackLoads)
{
    for (const std::string& name : AudioAssetNames()) {
        SCOPED_TRACE(name);
        const std::string path = PackPath(name);
        if (name.rfind("snd/", 0) == 0) {
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            ASSERT_NE(chunk, nullptr) << Mix_GetError();
            EXPECT_GT(chunk->alen, 0u);
            Mix_FreeChunk(chunk);
            continue;
        }
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        bool isMp3 = name.rfind("mp3/", 0) == 0;
        EXPECT_EQ(Mix_GetMusicType(music), isMp3 ? MUS_MP3 : MUS_MID);
        if (isMp3) {
            double seconds = Mix_MusicDuration(music);
            EXPECT_GE(seconds, TrackSeconds(name).least);
            EXPECT_LE(seconds, TrackSeconds(name).most);
        }
        EXPECT_EQ(Mix_PlayMusic(music, 1), 0) << Mix_GetError();
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
}

// Music and effects are summed and clipped at full scale; the music leaves
// room for the loudest effect on its loudest second, and is still clearly heard.
TEST_F(AudioPlayback, LoudestEffectOverTheLoudestSecondOfEachTrackStaysUnderFullScale)
{
    const Samples effect = LoudestEffect();
    ASSERT_FALSE(effect.empty());
    EXPECT_GT(Peak(effect), 32768 / 4) << "the loudest effect is too quiet to hear over music";
    for (const std::string& name : NamesIn("mp3")) {
        SCOPED_TRACE(name);
        const Samples music = Decoded(name);
        ASSERT_GE(music.size(), kSecond);
        const Loudness loudness = Measure(music);
        EXPECT_EQ(WorstFullScaleSamples(loudness.loudestSecond, effect), 0);
        EXPECT_GT(loudness.rmsDb, -26.0) << "too quiet";
    }
}

namespace {

// Music as the game plays it: MIDI comes only in real time from the mixer's
// FluidSynth, so SDL's disk driver, told not to wait, runs the mixer as fast
// as it can, and what it mixes is taken from the mixer's last step.
class MidiRender : public testing::Test {
  protected:
    void SetUp() override
    {
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        OpenMixer();
    }
    void TearDown() override { CloseMixer(); }

    static void Capture(void*, Uint8* stream, int length)
    {
        size_t count = std::min(static_cast<size_t>(length) / 2, capacity - captured);
        std::copy_n(reinterpret_cast<const int16_t*>(stream), count, buffer + captured);
        captured += count;
    }

    // The first `seconds` of the track (MIDI or MP3) as the mixer plays it.
    static Samples Render(const std::string& name, int seconds)
    {
        Samples out(static_cast<size_t>(seconds) * kSecond);
        buffer = out.data();
        capacity = out.size();
        captured = 0;
        Mix_Music* music = Mix_LoadMUS(PackPath(name).c_str());
        if (!music) {
            ADD_FAILURE() << name << ": " << Mix_GetError();
            return {};
        }
        Mix_SetPostMix(Capture, nullptr);
        EXPECT_EQ(Mix_PlayMusic(music, 1), 0) << Mix_GetError();
        while (captured < capacity && Mix_PlayingMusic())
            SDL_Delay(2);
        Mix_SetPostMix(nullptr, nullptr); // returns once the mixer is out of Capture
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        out.resize(captured);
        return out;
    }

    static inline int16_t* buffer = nullptr;
    static inline size_t capacity = 0;
    static inline std::atomic<size_t> captured = 0;
};

} // namespace

// MIDI and MP3 are two forms of one track: the first seconds of each are
// about equally loud, and the MIDI too leaves room for the loudest effect.
TEST_F(MidiRender, MidiTracksSoundAsLoudAsTheirMp3AndLeaveRoomForEffects)
{
    constexpr int kSeconds = 20;
    const Samples effect = LoudestEffect();
    const std::vector<std::string> midis = NamesIn("mid"), mp3s = NamesIn("mp3");
    ASSERT_EQ(midis.size(), mp3s.size());
    for (size_t t = 0; t < midis.size(); ++t) {
        SCOPED_TRACE(midis[t]);
        const Samples midi = Render(midis[t], kSeconds);
        const Samples mp3 = Render(mp3s[t], kSeconds);
        ASSERT_EQ(midi.size(), kSeconds * kSecond);
        ASSERT_EQ(mp3.size(), midi.size());
        const Loudness fromMidi = Measure(midi);
        EXPECT_NEAR(fromMidi.rmsDb, Measure(mp3).rmsDb, 2.5);
        EXPECT_EQ(WorstFullScaleSamples(fromMidi.loudestSecond, effect), 0);
    }
}

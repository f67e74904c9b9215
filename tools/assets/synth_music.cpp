/*
 * Turns a Score into mono float samples. RenderScore sizes a buffer to the score plus a tail,
 * gives each of 16 channels a Timbre and an amplitude from its part, adds every note through
 * RenderDrum on the drum channel or RenderVoice elsewhere, then runs AddEcho once over the whole
 * mix; LevelMusic is a separate pass over the result.
 */
#include "assets/synth_music.h"

#include "assets/synth_core.h"

#include <algorithm>

namespace {

// Added after the last tick so releases, drum decays and echoes have room; anything still running
// past the buffer is cut at its end.
constexpr float kTailSeconds = 2.0f;

// Music sits well under full scale: the loudest effect on top of its loudest
// sample still stays below it (see audio_effects.cpp).
constexpr double kMusicRmsDb = -22.0;
// Cap on the leveled peak; LevelMusic uses whichever gain is smaller, this ceiling over the peak
// or the one reaching the RMS target.
constexpr float kMusicCeiling = 0.4f;

// The defaults give a plain triangle with a short attack and release and no decay, filter, drive
// or vibrato; programs that match no case get exactly this.
struct Timbre {
    Wave wave = Wave::Triangle;
    float detuneCents = 0.0f; // a second oscillator this far sharp thickens the sound
    float attack = 0.01f;
    float decay = 0.0f; // seconds to fall by 1/e towards sustain; 0 none
    float sustain = 1.0f;
    float release = 0.1f;
    float cutoffHz = 0.0f; // 0: no filter
    float drive = 0.0f;    // 0: no distortion
    float vibrato = 0.0f;  // semitones
    float gain = 0.5f;
};

Timbre TimbreForProgram(int program)
{
    using W = Wave;
    // Tested before the ranges because 45 to 47 would otherwise fall into the program < 52 case.
    if (program == 45 || program == 46 || program == 47) // pizzicato, harp, timpani: plucked
        return {.wave = W::Piano,
                .attack = 0.003f,
                .decay = 0.35f,
                .sustain = 0.0f,
                .release = 0.3f,
                .gain = 0.7f};
    if (program < 8)
        return {.wave = W::Piano,
                .attack = 0.004f,
                .decay = program == 4 ? 0.8f : 0.5f,
                .sustain = 0.15f,
                .release = 0.25f,
                .gain = 0.8f};
    if (program < 16)
        return {.wave = W::Sine,
                .attack = 0.002f,
                .decay = 0.35f,
                .sustain = 0.0f,
                .release = 0.3f,
                .gain = 0.7f};
    if (program < 24)
        return {
            .wave = W::Organ, .attack = 0.01f, .release = 0.08f, .vibrato = 0.08f, .gain = 0.55f};
    if (program < 29)
        return {.wave = W::Saw,
                .attack = 0.003f,
                .decay = 0.3f,
                .sustain = 0.2f,
                .cutoffHz = 2500,
                .gain = 0.5f};
    if (program < 32)
        return {.wave = W::Saw,
                .detuneCents = 8,
                .attack = 0.005f,
                .decay = 1.0f,
                .sustain = 0.7f,
                .cutoffHz = 3000,
                .drive = 4,
                .gain = 0.35f};
    if (program < 40)
        return {.wave = program >= 38 ? W::Square : W::Saw,
                .attack = 0.004f,
                .decay = 0.25f,
                .sustain = 0.5f,
                .release = 0.05f,
                .cutoffHz = program >= 38 ? 900.0f : 700.0f,
                .gain = 0.8f};
    if (program < 52)
        return {.wave = W::Saw,
                .detuneCents = 7,
                .attack = 0.12f,
                .release = 0.35f,
                .cutoffHz = 2200,
                .vibrato = 0.05f,
                .gain = 0.35f};
    if (program < 56)
        return {.wave = W::Triangle,
                .detuneCents = 6,
                .attack = 0.15f,
                .release = 0.4f,
                .vibrato = 0.1f,
                .gain = 0.5f};
    if (program < 64)
        return {.wave = W::Saw,
                .attack = 0.04f,
                .decay = 0.3f,
                .sustain = 0.75f,
                .release = 0.12f,
                .cutoffHz = 1800,
                .vibrato = 0.04f,
                .gain = 0.45f};
    if (program < 80)
        return {
            .wave = W::Triangle, .attack = 0.03f, .release = 0.1f, .vibrato = 0.08f, .gain = 0.55f};
    if (program < 88)
        return {.wave = program == 80 ? W::Square : W::Saw,
                .detuneCents = program == 80 ? 0.0f : 5.0f,
                .attack = 0.005f,
                .decay = 0.4f,
                .sustain = 0.7f,
                .release = 0.08f,
                .cutoffHz = 4000,
                .vibrato = 0.06f,
                .gain = 0.3f};
    if (program < 96)
        return {.wave = W::Triangle,
                .detuneCents = 10,
                .attack = 0.35f,
                .release = 0.6f,
                .gain = 0.45f};
    return {};
}

void RenderVoice(std::vector<float>& out, const Timbre& timbre, float key, size_t first,
                 float noteSeconds, float level, float rate)
{
    const int held = static_cast<int>(noteSeconds * rate);
    // At least one sample, so the release division below never divides by zero.
    const int releaseSamples = std::max(1, static_cast<int>(timbre.release * rate));
    const float hz = MidiKeyHz(key);
    const float step = hz / rate;
    // Ratio 2^(cents/1200): 8 cents makes the second oscillator about 0.46% sharp.
    const float step2 = step * std::pow(2.0f, timbre.detuneCents / 1200.0f);
    const float coeff = timbre.cutoffHz > 0.0f ? LowPassCoeff(timbre.cutoffHz, rate) : 1.0f;
    // Per-sample factor that shrinks fall to 1/e after decay seconds; decay 0 gives 1, so fall
    // stays at 1 and the note holds full level.
    const float decayMul = timbre.decay > 0.0f ? std::exp(-1.0f / (timbre.decay * rate)) : 1.0f;
    // Makes a full-scale input still come out at full scale: tanh(drive * 1) * (1 / tanh(drive)) =
    // 1.
    const float driveNorm = timbre.drive > 0.0f ? 1.0f / std::tanh(timbre.drive) : 1.0f;
    const int attackSamples = std::max(1, static_cast<int>(timbre.attack * rate));
    const float lfoStep = 5.5f / rate;
    // The second oscillator starts a quarter cycle ahead so the two do not begin exactly in phase.
    float phase = 0.0f, phase2 = 0.25f, lfo = 0.0f, z1 = 0.0f, z2 = 0.0f;
    float fall = 1.0f, releaseFrom = 0.0f, envelope = 0.0f;
    // The caller must keep first below out.size(); the note is then cut at the buffer's end.
    const size_t total = std::min(out.size() - first, static_cast<size_t>(held + releaseSamples));
    for (size_t i = 0; i < total; ++i) {
        const int n = static_cast<int>(i);
        if (n < held) {
            float rise = n < attackSamples ? static_cast<float>(n) / attackSamples : 1.0f;
            // Starts at 1 and decays towards sustain, times the attack ramp: sustain 0.15 with
            // fall at 0.5 gives 0.575.
            envelope = rise * (timbre.sustain + (1.0f - timbre.sustain) * fall);
            fall *= decayMul;
            // Remembers the held level so the release starts from wherever the note had got to,
            // even mid-attack.
            releaseFrom = envelope;
        } else {
            // Linear from that level to 0: halfway through the release the envelope is half of
            // releaseFrom.
            envelope = releaseFrom * (1.0f - static_cast<float>(n - held) / releaseSamples);
        }
        float bend = 1.0f;
        // Vibrato begins only after 0.15 s, and only then does the LFO phase move; the triangle
        // swings bend both above and below 1.
        if (timbre.vibrato > 0.0f && n > static_cast<int>(0.15f * rate)) {
            bend += 0.0578f * timbre.vibrato * WaveAt(Wave::Triangle, lfo, lfoStep);
            lfo = AdvancePhase(lfo, lfoStep);
        }
        float v = WaveAt(timbre.wave, phase, step * bend);
        phase = AdvancePhase(phase, step * bend);
        if (timbre.detuneCents != 0.0f) {
            v = 0.5f * (v + WaveAt(timbre.wave, phase2, step2 * bend));
            phase2 = AdvancePhase(phase2, step2 * bend);
        }
        if (timbre.cutoffHz > 0.0f)
            v = LowPass(z2, LowPass(z1, v, coeff), coeff);
        if (timbre.drive > 0.0f)
            v = std::tanh(v * timbre.drive) * driveNorm;
        out[first + i] += level * envelope * v;
    }
}

// One drum hit: a pitched body, a noise part, or both.
void RenderDrum(std::vector<float>& out, int key, size_t first, float level, float rate,
                uint32_t seed)
{
    // These defaults serve every key without its own case, which the default branch turns into a
    // tom.
    float length = 0.3f, bodyHz = 0.0f, bodyEndHz = 0.0f, bodyDecay = 0.1f, bodyGain = 0.0f;
    float noiseDecay = 0.05f, noiseGain = 0.0f, noiseCutoff = 6000.0f;
    // With highPass the noise minus its low-passed copy is used, keeping what lies above the
    // cutoff; otherwise the low-passed copy itself.
    bool highPass = true;
    switch (key) {
    case 36: // kick
        length = 0.35f, bodyHz = 150, bodyEndHz = 45, bodyDecay = 0.12f, bodyGain = 1.2f;
        noiseDecay = 0.005f, noiseGain = 0.3f, noiseCutoff = 2000, highPass = false;
        break;
    case 37: // side stick
        length = 0.08f, bodyHz = bodyEndHz = 800, bodyDecay = 0.02f, bodyGain = 0.4f;
        noiseDecay = 0.015f, noiseGain = 0.5f, noiseCutoff = 2000;
        break;
    case 38: // snare
        length = 0.25f, bodyHz = 200, bodyEndHz = 170, bodyDecay = 0.06f, bodyGain = 0.5f;
        noiseDecay = 0.11f, noiseGain = 0.8f, noiseCutoff = 5000, highPass = false;
        break;
    case 42: // closed hat
        length = 0.08f, noiseDecay = 0.025f, noiseGain = 0.45f, noiseCutoff = 7000;
        break;
    case 46: // open hat
        length = 0.4f, noiseDecay = 0.16f, noiseGain = 0.4f, noiseCutoff = 7000;
        break;
    case 49: // crash
        length = 1.5f, noiseDecay = 0.5f, noiseGain = 0.55f, noiseCutoff = 5000;
        break;
    case 51: // ride
        length = 0.6f, bodyHz = bodyEndHz = 3100, bodyDecay = 0.2f, bodyGain = 0.12f;
        noiseDecay = 0.2f, noiseGain = 0.25f, noiseCutoff = 8000;
        break;
    default: // toms, higher with the key
        // Keys clamped to 41..50, 12 Hz apart: key 45 starts at 128 Hz and sweeps down to 83.2 Hz.
        bodyHz = 80.0f + 12.0f * static_cast<float>(std::clamp(key, 41, 50) - 41);
        length = 0.4f, bodyEndHz = 0.65f * bodyHz, bodyDecay = 0.18f, bodyGain = 1.0f;
        break;
    }
    // A zero state stays zero under xorshift32, so the seed must be nonzero; RenderScore ORs in 1.
    NoiseState noise{seed};
    const size_t total = std::min(out.size() - first, static_cast<size_t>(length * rate));
    const float coeff = LowPassCoeff(noiseCutoff, rate);
    const float bodyMul = std::exp(-1.0f / (bodyDecay * rate));
    const float noiseMul = std::exp(-1.0f / (noiseDecay * rate));
    // Per-sample ratio that takes the body from bodyHz to bodyEndHz in 0.08 s, e.g. the kick's 150
    // to 45 Hz, after which the check below holds the pitch; equal start and end give a ratio of
    // 1.
    const float sweepMul =
        bodyHz > 0.0f ? std::pow(bodyEndHz / bodyHz, 1.0f / (0.08f * rate)) : 1.0f;
    float phase = 0.0f, hz = bodyHz, bodyLevel = bodyGain, noiseLevel = noiseGain, z1 = 0.0f,
          z2 = 0.0f;
    for (size_t i = 0; i < total; ++i) {
        float v = 0.0f;
        if (bodyGain > 0.0f) {
            v += bodyLevel * WaveAt(Wave::Sine, phase, hz / rate);
            phase = AdvancePhase(phase, hz / rate);
            if (hz > bodyEndHz)
                hz *= sweepMul;
            bodyLevel *= bodyMul;
        }
        if (noiseGain > 0.0f) {
            float x = NextNoise(noise);
            float low = LowPass(z2, LowPass(z1, x, coeff), coeff);
            v += noiseLevel * (highPass ? x - low : low);
            noiseLevel *= noiseMul;
        }
        // Ramps the last 5 ms linearly to zero so a hit cut at total ends without a step; at 44100
        // Hz that is about 220 samples.
        float fade = std::min(1.0f, static_cast<float>(total - i) / (0.005f * rate));
        out[first + i] += level * fade * v;
    }
}

// A single feeding-back echo gives the dry synth voices some room.
void AddEcho(std::vector<float>& samples, float rate)
{
    // The last `delay` dry and wet samples, so the echo needs no second track.
    const size_t delay = static_cast<size_t>(0.19f * rate);
    std::vector<float> dry(delay, 0.0f), wet(delay, 0.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t k = i % delay;
        // Echo of what was played and echoed one delay ago, so each repeat feeds the next: a lone
        // 1.0 adds 0.21 after one delay and 0.0735 after two.
        const float echo = i < delay ? 0.0f : 0.35f * (dry[k] + wet[k]);
        dry[k] = samples[i];
        wet[k] = echo;
        samples[i] += 0.6f * echo;
    }
}

} // namespace

std::vector<float> RenderScore(const Score& score, int sampleRate)
{
    const float rate = static_cast<float>(sampleRate);
    const double seconds = ScoreSeconds(score, score.lengthTicks) + kTailSeconds;
    std::vector<float> out(static_cast<size_t>(seconds * sampleRate), 0.0f);
    // Channels with no part keep the default Timbre and volume 0, so their notes add silence.
    Timbre timbres[16];
    float volumes[16];
    for (int c = 0; c < 16; ++c)
        volumes[c] = 0.0f;
    for (const ScorePart& p : score.parts) {
        timbres[p.channel] = TimbreForProgram(p.program);
        // dB to amplitude: -6 dB gives about 0.5, 0 dB gives 1.
        volumes[p.channel] = std::pow(10.0f, p.levelDb / 20.0f);
    }
    uint32_t hits = 0;
    for (const ScoreNote& n : score.notes) {
        size_t first = static_cast<size_t>(ScoreSeconds(score, n.tick) * sampleRate);
        // Skips notes that start past the buffer, which also keeps the renderers' out.size() -
        // first from wrapping.
        if (first >= out.size())
            continue;
        float level = volumes[n.channel] * n.velocity / 127.0f;
        if (n.channel == kDrumChannel) {
            // A running hit count gives each hit a distinct but repeatable seed; OR 1 keeps it odd
            // and so nonzero.
            RenderDrum(out, n.key, first, 0.8f * level, rate,
                       (0x9E3779B9u ^ (++hits * 2654435761u)) | 1u);
        } else {
            const Timbre& t = timbres[n.channel];
            RenderVoice(out, t, n.key, first, static_cast<float>(ScoreSeconds(score, n.length)),
                        t.gain * level, rate);
        }
    }
    AddEcho(out, rate);
    return out;
}

float LevelMusic(std::vector<float>& samples)
{
    double sum = 0.0;
    float peak = 0.0f;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    // A silent buffer is left as it is and reports 0 dB.
    if (peak <= 0.0f)
        return 0.0f;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    // Takes the smaller gain: with RMS 0.2 and peak 0.9 the RMS target gives about 0.397 and the
    // ceiling 0.444, so 0.397 is used, about -8 dB.
    const float gain = std::min(static_cast<float>(std::pow(10.0, kMusicRmsDb / 20.0) / rms),
                                kMusicCeiling / peak);
    for (float& s : samples)
        s *= gain;
    return 20.0f * std::log10(gain);
}

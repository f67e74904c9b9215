/*
 * Synthesises the sound effects and the boss alarm as float samples at kEffectSampleRate. Each
 * sound is a sum of Tone and Noise layers. AddTone and AddNoise first grow the shared buffer with
 * Fit, then add their layer in at its start time, shaped by Envelope. Finish scales the sum
 * towards a per-effect peak times kEffectLevel. RenderSoundEffect chooses the layers by effect
 * number, and RenderAlarm repeats one siren cycle six times. Each noise layer starts its generator
 * from its own seed.
 */
#include "assets/audio_effects.h"

#include "assets/synth_core.h"

#include <algorithm>

namespace {

// Seconds times kRate gives sample indices; 0.1 s is 2205 samples.
constexpr float kRate = static_cast<float>(kEffectSampleRate);

// One oscillator layer. The defaults let each effect's designated initialiser name only the fields
// that differ.
struct Tone {
    Wave wave = Wave::Square;
    float start = 0.0f; // seconds into the effect
    float length = 0.1f;
    float startHz = 440.0f;
    // The sweep is exponential: 300 to 900 Hz over 0.22 s passes 300 × 3^0.5, about 520 Hz,
    // halfway through.
    float endHz = 440.0f; // swept exponentially over the length
    float attack = 0.005f;
    // After the attack the level is (1 - u)^decayPower, with u going 0 to 1 over the rest of the
    // layer; 0.3 stays loud longer, 2 falls away fast.
    float decayPower = 1.0f; // 0 holds full level until the end
    float gain = 0.5f;
    float vibratoHz = 0.0f;
    // Pitch is multiplied by 2^(semitones × sin / 12), so 1 swings between one semitone above and
    // one below.
    float vibratoSemitones = 0.0f;
    float tremoloHz = 0.0f;
    // Level is scaled between 1 and 1 - tremoloDepth, so 0.5 dips to half.
    float tremoloDepth = 0.0f;
};

// One filtered white-noise layer; the cutoff sweeps exponentially like a Tone's pitch, and
// highPass keeps what lies above it instead.
struct Noise {
    float start = 0.0f;
    float length = 0.1f;
    float cutoffStartHz = 4000.0f;
    float cutoffEndHz = 4000.0f;
    float attack = 0.002f;
    float decayPower = 1.0f;
    float gain = 0.5f;
    bool highPass = false;
    // Layers with the same seed get the same noise; effects give each layer its own seed.
    uint32_t seed = 12345;
};

float Envelope(float t, float length, float attack, float decayPower)
{
    float level = 1.0f;
    if (t < attack) {
        level = t / attack;
    } else if (decayPower > 0.0f) {
        // The floor of 1e-4 avoids dividing by zero when the attack takes up the whole layer.
        float u = (t - attack) / std::max(length - attack, 1e-4f);
        // The clamp keeps pow from getting a negative base.
        level = std::pow(std::max(1.0f - u, 0.0f), decayPower);
    }
    // A 5 ms fade at the end keeps the cut from clicking.
    float tail = length - t;
    // Applies even with decayPower 0; 2.5 ms before the end the level is halved.
    if (tail < 0.005f)
        level *= std::max(tail, 0.0f) / 0.005f;
    return level;
}

void Fit(std::vector<float>& out, float start, float length)
{
    // Grows the buffer, never shrinks it, padding with silence. Because floor(a) + floor(b) is at
    // most floor(a + b), index first + count - 1 always falls below end. For example, start 0.2
    // and length 0.25 need 9922 + 1 = 9923 samples.
    size_t end = static_cast<size_t>((start + length) * kRate) + 1;
    if (out.size() < end)
        out.resize(end, 0.0f);
}

void AddTone(std::vector<float>& out, const Tone& tone)
{
    Fit(out, tone.start, tone.length);
    size_t first = static_cast<size_t>(tone.start * kRate);
    int count = static_cast<int>(tone.length * kRate);
    // Each layer starts its phase at 0 and advances it by step every sample.
    float phase = 0.0f;
    // startHz must not be zero, or the ratio and the sweep become infinite or undefined.
    float ratio = tone.endHz / tone.startHz;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float hz = tone.startHz * std::pow(ratio, t / tone.length);
        if (tone.vibratoSemitones != 0.0f)
            hz *= std::pow(2.0f,
                           tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0f);
        // Cycles per sample; 441 Hz gives 0.02.
        float step = hz / kRate;
        float level = tone.gain * Envelope(t, tone.length, tone.attack, tone.decayPower);
        if (tone.tremoloDepth != 0.0f)
            level *=
                1.0f - tone.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * tone.tremoloHz * t));
        // Adds rather than stores, so layers that overlap in time mix.
        out[first + i] += level * WaveAt(tone.wave, phase, step);
        phase = AdvancePhase(phase, step);
    }
}

void AddNoise(std::vector<float>& out, const Noise& noise)
{
    Fit(out, noise.start, noise.length);
    size_t first = static_cast<size_t>(noise.start * kRate);
    int count = static_cast<int>(noise.length * kRate);
    // A fresh generator per layer, seeded from the layer, so the noise does not depend on which
    // layers came before.
    NoiseState source{noise.seed};
    float z1 = 0.0f;
    float z2 = 0.0f;
    // cutoffStartHz must not be zero, for the same reason as a Tone's startHz.
    float ratio = noise.cutoffEndHz / noise.cutoffStartHz;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float cutoff = noise.cutoffStartHz * std::pow(ratio, t / noise.length);
        // Recomputed every sample because the cutoff moves with the sweep.
        float coeff = LowPassCoeff(cutoff, kRate);
        float x = NextNoise(source);
        // Two LowPass stages in series, each keeping its own state in z1 and z2.
        float low = LowPass(z2, LowPass(z1, x, coeff), coeff);
        // Subtracting the low-passed signal from the input leaves the part above the cutoff.
        float v = noise.highPass ? x - low : low;
        out[first + i] +=
            noise.gain * Envelope(t, noise.length, noise.attack, noise.decayPower) * v;
    }
}

// Effects pile up in busy moments (a hit tick nearly every frame, shots and
// kills over it) on top of the music, so each peaks well under full scale:
// `peak` sets an effect's loudness against the others, this the whole set's.
constexpr float kEffectLevel = 0.4f;

// The target given to NormalizePeak is kEffectLevel × peak; for a peak of 0.7 that is 0.28.
std::vector<float> Finish(std::vector<float> samples, float peak)
{
    NormalizePeak(samples, kEffectLevel * peak);
    return samples;
}

} // namespace

// Builds the layers for effect n into one buffer; any n outside 1..21 yields an empty vector.
std::vector<float> RenderSoundEffect(int n)
{
    std::vector<float> s;
    using W = Wave;
    switch (n) {
    case 1: // form change: a mechanical up-and-down warble
        AddTone(
            s,
            {.wave = W::Square, .length = 0.22f, .startHz = 300, .endHz = 900, .decayPower = 0.3f});
        AddTone(s, {.wave = W::Square,
                    .start = 0.2f,
                    .length = 0.25f,
                    .startHz = 900,
                    .endHz = 600,
                    .vibratoHz = 18,
                    .vibratoSemitones = 0.5f});
        AddTone(s,
                {.wave = W::Triangle, .length = 0.45f, .startHz = 150, .endHz = 300, .gain = 0.3f});
        return Finish(s, 0.7f);
    case 2: // game start: a bright rising major arpeggio
        // Four notes 0.08 s apart, each 0.45 s long, so they overlap and the buffer ends at 0.24 +
        // 0.45 s.
        for (int i = 0; i < 4; ++i) {
            const float hz[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            AddTone(s, {.wave = W::Square,
                        .start = 0.08f * i,
                        .length = 0.45f,
                        .startHz = hz[i],
                        .endHz = hz[i],
                        .decayPower = 1.5f,
                        .gain = 0.3f});
        }
        // Enters with the last arpeggio note at 0.24 s.
        AddTone(s, {.wave = W::Sine,
                    .start = 0.24f,
                    .length = 0.45f,
                    .startHz = 2093,
                    .endHz = 2093,
                    .gain = 0.2f,
                    .tremoloHz = 14,
                    .tremoloDepth = 0.6f});
        return Finish(s, 0.7f);
    case 3: // last life lost: a long fall into a rumble
        AddTone(s, {.wave = W::Saw,
                    .length = 1.3f,
                    .startHz = 800,
                    .endHz = 60,
                    .gain = 0.5f,
                    .vibratoHz = 6,
                    .vibratoSemitones = 1});
        AddNoise(s, {.length = 1.4f,
                     .cutoffStartHz = 3000,
                     .cutoffEndHz = 200,
                     .decayPower = 1.5f,
                     .gain = 0.6f,
                     .seed = 301});
        AddTone(s, {.wave = W::Sine, .length = 0.8f, .startHz = 90, .endHz = 30, .gain = 0.6f});
        return Finish(s, 0.85f);
    case 4: // small kill: a short crunch
        AddNoise(s, {.length = 0.35f,
                     .cutoffStartHz = 5000,
                     .cutoffEndHz = 500,
                     .decayPower = 2,
                     .gain = 1,
                     .seed = 401});
        AddTone(s, {.wave = W::Square, .length = 0.12f, .startHz = 200, .endHz = 60, .gain = 0.3f});
        return Finish(s, 0.7f);
    case 5: // medium kill: a thump with a second burst
        AddNoise(s, {.length = 0.7f,
                     .cutoffStartHz = 3000,
                     .cutoffEndHz = 300,
                     .decayPower = 1.5f,
                     .gain = 1,
                     .seed = 501});
        AddNoise(s, {.start = 0.12f,
                     .length = 0.4f,
                     .cutoffStartHz = 4000,
                     .cutoffEndHz = 400,
                     .decayPower = 2,
                     .gain = 0.6f,
                     .seed = 502});
        AddTone(s, {.wave = W::Sine, .length = 0.4f, .startHz = 140, .endHz = 40, .gain = 0.8f});
        return Finish(s, 0.8f);
    case 6: // boss kill: a rolling series of blasts over a deep boom
        AddNoise(s, {.length = 1.45f,
                     .cutoffStartHz = 2000,
                     .cutoffEndHz = 100,
                     .decayPower = 1.2f,
                     .gain = 1,
                     .seed = 601});
        // Blasts at 0, 0.25 and 0.5 s over the long rumble; seeds 602 to 604 give each blast
        // different noise.
        for (int i = 0; i < 3; ++i)
            AddNoise(s, {.start = 0.25f * i,
                         .length = 0.35f,
                         .cutoffStartHz = 6000,
                         .cutoffEndHz = 800,
                         .decayPower = 2,
                         .gain = 0.7f,
                         .seed = 602u + static_cast<uint32_t>(i)});
        AddTone(s, {.wave = W::Sine, .length = 1.2f, .startHz = 100, .endHz = 25, .gain = 0.9f});
        return Finish(s, 0.9f);
    case 7: // player hit: a harsh falling buzz
        AddTone(s, {.wave = W::Square,
                    .length = 0.4f,
                    .startHz = 700,
                    .endHz = 120,
                    .gain = 0.5f,
                    .vibratoHz = 30,
                    .vibratoSemitones = 2});
        // Equal start and end cutoffs hold the filter still.
        AddNoise(s, {.length = 0.2f,
                     .cutoffStartHz = 2000,
                     .cutoffEndHz = 2000,
                     .gain = 0.4f,
                     .highPass = true,
                     .seed = 701});
        return Finish(s, 0.75f);
    case 8: // lock-on: two quick high blips
        AddTone(s, {.wave = W::Square,
                    .length = 0.05f,
                    .startHz = 1760,
                    .endHz = 1760,
                    .decayPower = 0.5f,
                    .gain = 0.4f});
        AddTone(s, {.wave = W::Square,
                    .start = 0.06f,
                    .length = 0.07f,
                    .startHz = 2637,
                    .endHz = 2637,
                    .decayPower = 0.5f,
                    .gain = 0.4f});
        return Finish(s, 0.5f);
    case 9: // laser launch: a fast falling zap
        AddTone(
            s,
            {.wave = W::Saw, .length = 0.28f, .startHz = 2400, .endHz = 300, .decayPower = 1.2f});
        AddTone(s, {.wave = W::Sine, .length = 0.28f, .startHz = 1200, .endHz = 150, .gain = 0.3f});
        AddNoise(s, {.length = 0.05f,
                     .cutoffStartHz = 3000,
                     .cutoffEndHz = 3000,
                     .gain = 0.3f,
                     .highPass = true,
                     .seed = 901});
        return Finish(s, 0.6f);
    case 10: // enemy hit: a tiny metallic tick
        AddTone(s, {.wave = W::Square,
                    .length = 0.05f,
                    .startHz = 1400,
                    .endHz = 900,
                    .decayPower = 2,
                    .gain = 0.4f});
        AddNoise(s, {.length = 0.04f,
                     .cutoffStartHz = 3000,
                     .cutoffEndHz = 3000,
                     .gain = 0.5f,
                     .highPass = true,
                     .seed = 1001});
        return Finish(s, 0.45f);
    case 11: // item: a sparkling chime
        for (int i = 0; i < 4; ++i) {
            const float hz[] = {1318.5f, 1661.2f, 1975.5f, 2637.0f};
            AddTone(s, {.wave = W::Triangle,
                        .start = 0.06f * i,
                        .length = 0.3f,
                        .startHz = hz[i],
                        .endHz = hz[i],
                        .decayPower = 2,
                        .gain = 0.4f});
        }
        return Finish(s, 0.65f);
    case 12: // player beam: a rising, throbbing hum
        AddTone(s, {.wave = W::Saw,
                    .length = 1.0f,
                    .startHz = 110,
                    .endHz = 165,
                    .attack = 0.05f,
                    .decayPower = 0.5f,
                    .gain = 0.4f,
                    .tremoloHz = 25,
                    .tremoloDepth = 0.5f});
        AddTone(s, {.wave = W::Square,
                    .length = 1.0f,
                    .startHz = 220,
                    .endHz = 330,
                    .attack = 0.05f,
                    .decayPower = 0.5f,
                    .gain = 0.2f});
        AddNoise(s, {.length = 1.0f,
                     .cutoffStartHz = 1500,
                     .cutoffEndHz = 4000,
                     .attack = 0.05f,
                     .decayPower = 0.5f,
                     .gain = 0.25f,
                     .seed = 1201});
        return Finish(s, 0.7f);
    case 13: // confirm: a two-note chime up a fifth
        AddTone(s, {.wave = W::Square,
                    .length = 0.1f,
                    .startHz = 880,
                    .endHz = 880,
                    .decayPower = 0.3f,
                    .gain = 0.4f});
        AddTone(s, {.wave = W::Square,
                    .start = 0.1f,
                    .length = 0.25f,
                    .startHz = 1318.5f,
                    .endHz = 1318.5f,
                    .decayPower = 1.5f,
                    .gain = 0.4f});
        return Finish(s, 0.65f);
    case 14: // enemy volley: three quick thuds
        // Each thud pairs a tone with a noise burst at the same start; seeds 1401 to 1403 keep the
        // bursts from repeating.
        for (int i = 0; i < 3; ++i) {
            AddTone(s, {.wave = W::Square,
                        .start = 0.1f * i,
                        .length = 0.07f,
                        .startHz = 500,
                        .endHz = 250,
                        .gain = 0.35f});
            AddNoise(s, {.start = 0.1f * i,
                         .length = 0.05f,
                         .cutoffStartHz = 4000,
                         .cutoffEndHz = 1000,
                         .gain = 0.4f,
                         .seed = 1401u + static_cast<uint32_t>(i)});
        }
        return Finish(s, 0.55f);
    case 15: // enemy shot: one short falling blip
        AddTone(s, {.wave = W::Square, .length = 0.1f, .startHz = 950, .endHz = 480, .gain = 0.4f});
        return Finish(s, 0.45f);
    case 16: // launch: a rising whoosh
        AddNoise(s, {.length = 0.5f,
                     .cutoffStartHz = 400,
                     .cutoffEndHz = 5000,
                     .attack = 0.15f,
                     .gain = 0.8f,
                     .seed = 1601});
        AddTone(s, {.wave = W::Triangle,
                    .length = 0.5f,
                    .startHz = 200,
                    .endHz = 600,
                    .attack = 0.1f,
                    .gain = 0.25f});
        return Finish(s, 0.6f);
    case 17: // boss charge: a long rising, trembling tone
        AddTone(s, {.wave = W::Sine,
                    .length = 1.25f,
                    .startHz = 100,
                    .endHz = 900,
                    .attack = 0.3f,
                    .decayPower = 0.3f,
                    .gain = 0.6f,
                    .tremoloHz = 8,
                    .tremoloDepth = 0.5f});
        AddTone(s, {.wave = W::Saw,
                    .length = 1.25f,
                    .startHz = 50,
                    .endHz = 450,
                    .attack = 0.3f,
                    .decayPower = 0.3f,
                    .gain = 0.25f,
                    .tremoloHz = 12,
                    .tremoloDepth = 0.7f});
        return Finish(s, 0.75f);
    case 18: // swooper launch: down then up
        AddTone(s, {.wave = W::Triangle,
                    .length = 0.25f,
                    .startHz = 1200,
                    .endHz = 300,
                    .decayPower = 0.3f});
        AddTone(
            s,
            {.wave = W::Triangle, .start = 0.25f, .length = 0.25f, .startHz = 300, .endHz = 900});
        return Finish(s, 0.6f);
    case 19: // fan: a quick falling spray of blips
        // Each blip ends 15% below where it started; the next one starts lower again.
        for (int i = 0; i < 5; ++i) {
            const float hz[] = {1200, 1050, 900, 780, 660};
            AddTone(s, {.wave = W::Square,
                        .start = 0.05f * i,
                        .length = 0.06f,
                        .startHz = hz[i],
                        .endHz = hz[i] * 0.85f,
                        .gain = 0.35f});
        }
        return Finish(s, 0.5f);
    case 20: // enemy beam: a low menacing drone
        AddTone(s, {.wave = W::Saw,
                    .length = 0.9f,
                    .startHz = 70,
                    .endHz = 60,
                    .attack = 0.1f,
                    .decayPower = 0.8f,
                    .vibratoHz = 7,
                    .vibratoSemitones = 0.7f});
        AddTone(s, {.wave = W::Square,
                    .length = 0.9f,
                    .startHz = 140,
                    .endHz = 120,
                    .attack = 0.1f,
                    .decayPower = 0.8f,
                    .gain = 0.25f,
                    .tremoloHz = 30,
                    .tremoloDepth = 0.8f});
        AddNoise(s, {.length = 0.9f,
                     .cutoffStartHz = 800,
                     .cutoffEndHz = 800,
                     .attack = 0.1f,
                     .decayPower = 0.8f,
                     .gain = 0.3f,
                     .seed = 2001});
        return Finish(s, 0.7f);
    case 21: // warning from behind: two high-low beeps
        for (int i = 0; i < 4; ++i) {
            // Alternates 880 and 660 Hz, 0.2 s each with 0.05 s gaps, so the effect lasts 0.95 s.
            float hz = i % 2 == 0 ? 880.0f : 660.0f;
            AddTone(s, {.wave = W::Square,
                        .start = 0.25f * i,
                        .length = 0.2f,
                        .startHz = hz,
                        .endHz = hz,
                        .decayPower = 0.3f,
                        .gain = 0.35f});
        }
        return Finish(s, 0.65f);
    default:
        return {};
    }
}

// Six cycles of 0.6 s, 3.6 s in all. Each cycle sweeps 600 to 1000 Hz and back over a steady saw.
// decayPower 0 holds every layer at full level apart from the attack and the end fade.
std::vector<float> RenderAlarm()
{
    std::vector<float> s;
    for (int i = 0; i < 6; ++i) {
        float at = 0.6f * i;
        AddTone(s, {.wave = Wave::Square,
                    .start = at,
                    .length = 0.3f,
                    .startHz = 600,
                    .endHz = 1000,
                    .attack = 0.01f,
                    .decayPower = 0,
                    .gain = 0.4f});
        // The second half of the cycle starts where the first ends, so the pitch rises and falls
        // once every 0.6 s.
        AddTone(s, {.wave = Wave::Square,
                    .start = at + 0.3f,
                    .length = 0.3f,
                    .startHz = 1000,
                    .endHz = 600,
                    .attack = 0.01f,
                    .decayPower = 0,
                    .gain = 0.4f});
        // The saw spans the whole cycle under both sweeps.
        AddTone(s, {.wave = Wave::Saw,
                    .start = at,
                    .length = 0.6f,
                    .startHz = 300,
                    .endHz = 300,
                    .attack = 0.01f,
                    .decayPower = 0,
                    .gain = 0.15f});
    }
    return Finish(s, 0.7f);
}

// The small synthesiser behind the generated sounds and music: oscillators,
// a fixed-seed noise source, envelopes and a one-pole filter. Everything is a
// pure function of its inputs so the generated files never change between runs.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

constexpr float kTwoPi = 6.2831853f;

enum class Wave { Sine, Triangle, Square, Saw, Piano, Organ };

// xorshift32: a fixed seed gives the same noise on every run and every thread.
struct NoiseState {
    uint32_t state;
};

inline float NextNoise(NoiseState& n)
{
    uint32_t x = n.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    n.state = x;
    return static_cast<float>(static_cast<int32_t>(x)) * (1.0f / 2147483648.0f);
}

// Smooths the step of a naive square or saw, so high notes do not alias into
// a harsh whine at the low sample rate we render at.
inline float PolyBlep(float t, float dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One sample of a wave at phase (0..1 of a cycle) and phase step dt.
inline float WaveAt(Wave wave, float phase, float dt)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Square: {
        float s = phase < 0.5f ? 1.0f : -1.0f;
        float shifted = phase + 0.5f;
        if (shifted >= 1.0f)
            shifted -= 1.0f;
        return s + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
    }
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    case Wave::Piano: {
        float a = kTwoPi * phase;
        return 0.7f * std::sin(a) + 0.25f * std::sin(2.0f * a) + 0.12f * std::sin(3.0f * a);
    }
    case Wave::Organ: {
        float a = kTwoPi * phase;
        return 0.55f * std::sin(a) + 0.3f * std::sin(2.0f * a) + 0.15f * std::sin(4.0f * a);
    }
    }
    return 0.0f;
}

inline float AdvancePhase(float phase, float step)
{
    phase += step;
    if (phase >= 1.0f)
        phase -= std::floor(phase);
    return phase;
}

// Coefficient of a one-pole low-pass at cutoffHz.
inline float LowPassCoeff(float cutoffHz, float sampleRate)
{
    float c = 1.0f - std::exp(-kTwoPi * cutoffHz / sampleRate);
    return c > 1.0f ? 1.0f : c;
}

inline float LowPass(float& z, float x, float coeff)
{
    z += coeff * (x - z);
    return z;
}

inline float MidiKeyHz(float key)
{
    return 440.0f * std::pow(2.0f, (key - 69.0f) / 12.0f);
}

// Scales the whole buffer so its loudest sample is `peak` (0..1); silence stays silence.
void NormalizePeak(std::vector<float>& samples, float peak);

// Rounds to 16-bit PCM, clamping anything past full scale.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

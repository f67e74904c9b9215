/*
 * Post-processing for finished float buffers: one rescales every sample by peak over the buffer's
 * largest magnitude, the other maps samples to 16-bit integers with a scale of 32767, so -1.0
 * becomes -32767, never -32768.
 */
#include "assets/synth_core.h"

#include <algorithm>

void NormalizePeak(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f)
        return;
    float gain = peak / loudest;
    for (float& s : samples)
        s *= gain;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<int16_t>(std::lround(v));
    }
    return pcm;
}

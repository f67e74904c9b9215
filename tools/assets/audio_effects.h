// The sound effects and the boss alarm, made by the generator's synthesiser.
#pragma once

#include <vector>

constexpr int kEffectSampleRate = 22050;
constexpr int kEffectCount = 21;

// Samples (-1..1) of the effect played for sound request n (1..kEffectCount).
std::vector<float> RenderSoundEffect(int n);

// A siren of a few seconds, played before a boss.
std::vector<float> RenderAlarm();

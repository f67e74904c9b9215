// The sound effects and the boss alarm, made by the generator's synthesiser.
#pragma once

#include "common/asset_files.h"

#include <vector>

constexpr int kEffectSampleRate = 22050;

// Samples (-1..1) of the effect played for sound request n (1..SoundEffectCount).
std::vector<float> RenderSoundEffect(int n);

// A siren of a few seconds, played before a boss.
std::vector<float> RenderAlarm();

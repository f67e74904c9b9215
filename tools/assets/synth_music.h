// Plays a score through the generator's synthesiser: one simple voice per
// General MIDI instrument family, synthesised drums, and a light echo.
#pragma once

#include "assets/midi_score.h"

#include <vector>

// Mono samples of the whole score with a short tail for the last notes to
// ring out, at the parts' levels, before LevelMusic.
std::vector<float> RenderScore(const Score& score, int sampleRate);

// Scales a rendered tune to the music's loudness, or lower where its loudest
// sample would pass the music's ceiling, which leaves room for the sound
// effects over it. Returns the scale in dB.
float LevelMusic(std::vector<float>& samples);

// Plays a score through the generator's synthesiser: one simple voice per
// General MIDI instrument family, synthesised drums, and a light echo.
#pragma once

#include "assets/midi_score.h"

#include <vector>

// Mono samples (-1..1) of the whole score with a short tail for the last notes to ring out.
std::vector<float> RenderScore(const Score& score, int sampleRate);

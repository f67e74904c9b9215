// What the autoplayer presses outside the search, the words the search
// chooses among, and when it is done: read from the game's records as a
// player reads the screen.
#pragma once

#include "autoplay/autoplay.h"

#include <cstdint>
#include <vector>

// The ship is steered now: the search decides.
bool AtDecision();

// The word for a frame the search does not decide: through the title, the
// ship select (with the stage's ship), the stage's entry and fly-out, and the
// ranking after the ending.
int32_t MenuWord(const AutoplayOptions& options);

// The words worth trying now: the eight directions and still, each with the
// weapons of the ship's form (the shot, and the homing lasers or the beam).
std::vector<int32_t> CandidateWords();

// The same word's weapons with another direction (0: still).
int32_t WithDirection(int32_t word, int32_t direction);
// The directions a way on tries after a branch, in order.
extern const int32_t escapeDirections[9];

enum class Goal { Playing, Reached, GameOver };
// Whether the game has reached the stage asked for: the ship select of the
// next stage, or after the ending the title again.
Goal GoalState(const AutoplayOptions& options, bool& rankingSeen);

// The ship type asked for the stage.
int ShipForStage(const AutoplayOptions& options, int stage);

// The runner's test-only options, never part of the game: a ship that nothing
// can hit, and an autopilot that plays the stages by itself. Both act between
// frames, on the records, as a test would; the game's code knows nothing of them.
#pragma once

#include <cstdint>

// Keeps the ship's invincibility counter where hits pass it by while the
// player sees nothing of it: the counter ticks down to 2 before the ship is
// drawn, which shows no white flash and no barrier (it is even), and the two
// rings it draws have radii of 1602 and 2670 pixels about the ship, wholly
// outside the screen. Acts only in play, while a life is left and while the
// rings miss the screen wherever the ship's next move takes it; far out on
// the fly-out they would not, and there, where nothing can reach the ship,
// the held count is let go to 0. A running invincibility above the held value
// is left to count down.
void KeepShipOutOfReach();

// The pad word of the next frame: in play, the shot button held and up or
// down toward the live boss core, or else toward the nearest enemy ahead of
// the ship that scores; in any other scene the scripted word as it stands.
int32_t AutopilotPadWord(int32_t scripted);

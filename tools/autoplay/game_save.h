// A small in-memory save of a running game for the search: every record the
// game reads as it plays on, and the platform's state (random generator,
// draw state, frame and clock), but not the room that is never read while a
// game is recorded:
//   - a homing laser's trail room past its point count (points are added at
//     the count and removed from within it);
//   - the replay buffer, which a recording only writes; the chosen game is
//     played again from start-up, which records it.
// The fixed tables built at start-up are not saved either. A game loaded from
// such a save plays on exactly as the saved one would, frame for frame; its
// size is tens of kilobytes against the whole snapshot's megabytes.
#pragma once

#include <cstdint>
#include <vector>

struct GameSave {
    std::vector<uint8_t> bytes;
};

// Writes the game as it stands into save (reusing its room).
void SaveGame(GameSave& save);
// Puts a saved game back in place.
void LoadGame(const GameSave& save);
// A hash of the saved bytes: two saves of the same game state hash the same.
uint64_t GameSaveHash(const GameSave& save);

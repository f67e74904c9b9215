// Game snapshots: the whole state a running game carries from one frame to
// the next, as one plain byte blob, and back. A restored game goes on exactly
// as the saved one would have, frame for frame, on the headless backend.
//
// The blob, in the host's byte order (it is read back by the same build):
//   "shmupsnp"            8 bytes
//   version               uint32, SnapshotVersion
//   zero                  uint32
//   layout                uint64, a hash of every global's name and size and
//                         every record field's name, place, width and kind
//   payload size          uint64, the bytes that follow
//   payload               each global of the list in records.h, in list order,
//                         byte for byte; the replay buffer's ReplayCapacity
//                         words; the platform's PlatformState (random
//                         generator, draw state, headless frame and clock)
// The shell and the play code keep no other state that outlives a frame: the
// asset handles are loaded once at start-up and stay, so a snapshot is
// loaded into a game whose start-up has run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr uint32_t SnapshotVersion = 1;
constexpr size_t SnapshotHeaderBytes = 32;

std::vector<uint8_t> SaveGameSnapshot();
// The same into blob, which keeps its room from one save to the next.
void SaveGameSnapshot(std::vector<uint8_t>& blob);

// Whether the blob is a whole snapshot of this build's layout; false with the
// reason in error otherwise. Reads only within the blob.
bool CheckGameSnapshot(std::span<const uint8_t> blob, std::string& error);

// Checks the blob, then puts its state in place: the records, the replay
// buffer's words (the buffer must be allocated) and the platform's state. On
// any refusal nothing is changed.
bool LoadGameSnapshot(std::span<const uint8_t> blob, std::string& error);

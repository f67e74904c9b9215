#pragma once

#include "common/records.h"

#include <cstddef>
#include <cstdint>

// "score.dat" and "replay.dat": read before the library starts, written at exit.
void ReadSaveFiles();
void WriteSaveFiles();

// The files' bytes in memory; the file readers and writers hand them over
// whole. Both files are little-endian signed 32-bit words whatever the host
// order: the saved score records' words, and the replay's length then its
// whole buffer.
constexpr size_t ScoreFileBytes = size_t{SavedScoreRecords} * (1 + ScoreExtraWords) * 4;
constexpr size_t ReplayFileBytes = 4 + 4 * size_t{ReplayCapacity};

// Each byte replaces the byte of the word it covers, so a short file fills
// exactly what its bytes cover and the rest keeps its value; bytes past the
// file's size are ignored.
void ReadScoreBytes(const uint8_t* bytes, size_t size);
// Empties the replay (length 0, every word 0), fills it the same way and
// rewinds the cursor. The buffer must be allocated.
void ReadReplayBytes(const uint8_t* bytes, size_t size);

// The whole file as it is saved: ScoreFileBytes and ReplayFileBytes bytes.
void WriteScoreBytes(uint8_t* bytes);
void WriteReplayBytes(uint8_t* bytes);

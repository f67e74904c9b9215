#pragma once

#include "common/records.h"

#include <cstddef>
#include <cstdint>

// "score.dat" and "replay.dat": read before the library starts.
void ReadSaveFiles();
// At exit: "score.dat". The replay is saved only when a game ends
// (SaveFinishedGame), so a later game quit before its end never replaces the
// last finished one.
void WriteSaveFiles();
// "score.dat" from the given ranking (the one in memory, or one to be), now.
void WriteScoreFile(const ScoreRecord (&table)[ScoreTableRecords]);
// "replay.dat" from the replay buffer, now.
void WriteReplayFile();

// Saves made in the frame they happen, while saving in frames is on: the game
// that has just ended (not a demo's), the ranking as it will be once it takes
// the score (null when the score takes no row) and then its replay; and the
// ranking when it has just taken a score.
void SaveFinishedGame(const ScoreRecord (*ranked)[ScoreTableRecords]);
void SaveRanking();
// GameMain turns saving in frames on for its frame loop only, so scene steps
// run on the records alone (tests, the benchmarks' frames) write nothing; a
// search that plays games ahead by the thousand turns it off.
void SetSavingInFrames(bool on);

// Every save above writes the whole file beside the old one and renames it
// over it, so a crash leaves the old file or the new one. One kept read-only
// by the player is left as it is, and a save that cannot be written says why
// (LogProblem).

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

// The whole file as it is saved: ScoreFileBytes bytes of the given ranking,
// ReplayFileBytes of the replay.
void WriteScoreBytes(const ScoreRecord (&table)[ScoreTableRecords], uint8_t* bytes);
void WriteReplayBytes(uint8_t* bytes);

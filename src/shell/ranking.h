#pragma once

#include "common/records.h"

#include <cstdint>

// newRankRow when the ranking took no row.
constexpr int NoNewRow = 10;

// The ranking's insertion, on the ranking in memory or a copy of it: the score
// takes the first of the five rows it beats. The row it took, or NoNewRow.
int InsertScore(ScoreRecord (&table)[ScoreTableRecords], int32_t score);
// The ranking as it will be once it takes the current score, by the same
// insertion on a copy: byte for byte what the ranking saves when it takes the
// score. The ranking in memory is left alone; false when the score takes no row.
bool RankingWithScore(ScoreRecord (&ranked)[ScoreTableRecords]);

// Enters the score on the first call after the ranking opened (and saves the
// ranking when it took it), then draws it.
void DrawRanking();
// Offers the current score to the ranking, once until rankingInserted is
// cleared again; true when it took a row.
bool EnterScore();
// At exit: the score of a game that was quit after its end but before the
// ranking took it goes in as the ranking would have put it.
void RankQuitGame();

#pragma once

// Enters the score on the first call after the ranking opened (and saves the
// ranking when it took it), then draws it.
void DrawRanking();
// Offers the current score to the ranking, once until rankingInserted is
// cleared again; true when it took a row.
bool EnterScore();
// At exit: the score of a game that was quit after its end but before the
// ranking took it goes in as the ranking would have put it.
void RankQuitGame();

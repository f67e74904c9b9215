#pragma once

// Enters the score on the first call after the ranking opened, then draws it.
void DrawRanking();

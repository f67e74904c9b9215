#pragma once

// Entry points of the stage play that the shell calls.
void RunPlayFrame();
void StepStageScript();
void UpdateEnemies();
void UpdateEnemyBullets();
void ResetNewGame();

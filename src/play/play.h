#pragma once

// Entry points of the stage play that the shell calls.
void RunPlayFrame();
void StepStageScript();
// Adds 1 to scriptDivider and steps the stage script once it exceeds 5; called
// every frame by the play frame and by the game-over scene.
void StepScriptDivider();
void UpdateEnemies();
void UpdateEnemyBullets();
void ResetNewGame();

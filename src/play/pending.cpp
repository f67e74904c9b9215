// Play routines the front end already calls; each does nothing until the part
// of the game it belongs to is built.
#include "play/play.h"
#include "play/player/player.h"

void UpdateEnemyBullets() {}

// The ship's death.
void RunPlayerDeath() {}
void EnterGameOver() {}

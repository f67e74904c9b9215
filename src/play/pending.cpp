// Play routines the front end already calls; each does nothing until the part
// of the game it belongs to is built.
#include "play/play.h"
#include "play/player/player.h"

// The ship's second weapons.
void UpdateLockSight() {}
void LaunchHomingLasers() {}
void UpdateHomingLasers() {}
void DrawLaserTrails() {}
void UpdateLaserImpacts() {}
void DrawLockSymbols() {}
void FireBeam() {}
void UpdateBeamShot(PlayerShot&) {}

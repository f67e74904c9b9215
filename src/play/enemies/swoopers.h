// The small fighter the later bosses throw out: it shoots forward to the right,
// brakes, turns and speeds off to the left, climbing or sinking all the way.
#pragma once

// Requests the launch sound, then puts a swooper into the lowest free enemy
// slot at (x, y), with `climb` px per frame of vertical speed (y grows by it).
// With no slot free there is no swooper, but the sound stands.
void LaunchBossSwooper(int x, int y, int climb);

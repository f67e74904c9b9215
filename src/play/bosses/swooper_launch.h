// The swooper thrown out by the boss of stage 2 and by the last boss: it flies
// on its own once launched.
#pragma once

#include <cstdint>

// Moves the launcher's counter on (0..6, round again), asks for the launch
// sound and puts a swooper at (x, y) into the lowest free enemy slot, with a
// vertical speed of the counter minus 3. With no slot free there is no
// swooper, but the sound and the counter stand.
void LaunchBossSwooper(int x, int y, int32_t& counter);

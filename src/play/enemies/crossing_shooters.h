// The looping shooters' flight, which the loop drifters fly as well.
#pragma once

struct Enemy;

// What a looping flyer fires when its timer runs out.
using ShotRoutine = void (*)(Enemy& shooter);

// One frame of the looping flight: a circle of 3 px steps turning 5 degrees a
// frame (work9) while drifting 3 px a frame sideways (work11: 0 leftwards), a
// new picture every frame, the fire timer (work10) calling `fire` in its 101st
// frame and every 151 frames after, and removal past the far side.
void StepLoopingFlight(Enemy& shooter, ShotRoutine fire);

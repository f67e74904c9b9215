// The resets and scene exits that only play code calls.
#pragma once

// The stage end: the next stage's script ready, the ship back at its entry in
// form B, every table clear; score, lives and options stay.
void StartNextStage();

// Leaves play for a scene in which the stage runs on without the ship (game
// over) or not at all (the ending): ship and options off screen, captions and
// laser impacts gone, a playback ended at its next input step.
void LeavePlayFor(int scene);

#pragma once

// Runs every live caption down by one frame, closes it over its last frames
// and draws it; called once per frame by the frame loop.
void UpdateCaptions();

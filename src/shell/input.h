#pragma once

// Fills padBits for this frame: live, live and recorded, or replayed.
void ReadInput();

#pragma once

// The two passes of the frame loop over every live effect; each takes one life.
void DrawSpriteEffects(); // pass A, before the scene: the picture kinds
void MoveEffects();       // pass B, after the captions: moves everything, draws the sparks

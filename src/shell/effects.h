#pragma once

enum EffectKind : int {
    SparkWhite = 0,
    SparkYellow = 1,
    SparkBlue = 2,
    SparkOrange = 3,
    PuffSmall = 10,
    PuffBurst = 11,
    GlowTrail = 12,
    PuffRound = 13,
    PuffRoundTurned = 14,
};

// Takes the first free effect slot; frame is written only for the picture
// kinds (10..14): sparks keep the slot's old frame and slowTick.
void SpawnEffect(int x, int y, int kind, int life, int dx, int dy, int frame = 0);
void DrawSpriteEffects(); // pass A, before the scene
void MoveEffects();       // pass B, after the captions

// The effect kinds and their spawner, which every part of the game calls.
// The frame loop's two passes that move and draw them are the shell's.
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

// The in-use word of a live effect. The passes run only slots holding exactly
// this; any other non-zero word keeps a slot taken but idle.
constexpr int EffectLive = 1;

// Takes the first free effect slot; frame is written only for the picture
// kinds (10..14): sparks keep the slot's old frame and slowTick.
void SpawnEffect(int x, int y, int kind, int life, int dx, int dy, int frame = 0);

// A spark flying off a hit, a kill or the ship: life lifeBase + rand(lifeRange),
// then dx and dy each rand(2 * speedReach) - speedReach, drawn in this order
// whether or not a slot is free, so the random sequence never depends on it.
void SpawnRandomSpark(int x, int y, int kind, int lifeBase, int lifeRange, int speedReach);

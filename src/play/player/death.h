// The ship losing a life, and its death when the stock is spent.
#pragma once

// How far the sparks of a hit on the ship fly each way per frame: an enemy's
// body throws them less far than a bullet.
constexpr int ContactSparkReach = 8;
constexpr int BulletSparkReach = 11;

// The ship is hit: one life less, the invincibility, the sound, the last-life
// notice and 60 sparks; below 0 lives the death explosion starts.
void LosePlayerLife(int sparkReach);

// One frame of the ship's explosion, in place of its picture; the last one
// hands over to the game-over scene.
void RunPlayerDeath();
void EnterGameOver();

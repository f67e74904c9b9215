// The big ship's beams, which the stage-3 boss, drawn as the same ship, fires
// from the same nose.
#pragma once

struct Enemy;

// A line of `count` points leaving the ship's nose on the heading: preview
// points 32 px apart, beam segments 31 px apart.
void SpawnNoseBeamLine(const Enemy& ship, int heading, int kind, int count);

// The spark a volley of beams throws off the nose.
void SparkAtNose(const Enemy& ship);

// Pieces of a frame that the ship, the enemies and the bosses share: ticks,
// counters and picture runs, the removal once an enemy has left the area it
// flies in, the engine flame and the beam lines.
#pragma once

#include "common/records.h"

#include <cstdint>
#include <limits>

// Counts a tick up; past `limit` it goes back to 0 and the tick's action is due:
// the action comes every limit + 1 frames.
inline bool TickPast(int32_t& tick, int limit)
{
    tick += 1;
    if (tick <= limit)
        return false;
    tick = 0;
    return true;
}

// Counts up by 1 and goes back to `first` once past `last`: a picture run that
// loops, or any counter that cycles.
inline void LoopCount(int32_t& count, int first, int last)
{
    count += 1;
    if (count > last)
        count = first;
}

// A picture run paced by a tick: the picture steps on every tickLimit + 1
// frames and starts again at 0 past lastFrame.
inline void StepPicture(int32_t& tick, int tickLimit, int32_t& frame, int lastFrame)
{
    if (TickPast(tick, tickLimit))
        LoopCount(frame, 0, lastFrame);
}

// Steps a picture run that goes one way by `step` (1 or -1); once past `end`
// it is held there, and the run is over: true.
inline bool RunPictureTo(int32_t& frame, int step, int end)
{
    frame += step;
    if (step > 0 ? frame <= end : frame >= end)
        return false;
    frame = end;
    return true;
}

// The common picture run: phase paces it.
inline void AdvancePicture(Enemy& enemy, int lastTick, int lastFrame)
{
    StepPicture(enemy.phase, lastTick, enemy.frame, lastFrame);
}

// The launch counter of the bosses' drones and swoopers runs 0..last in turn;
// each launch steps it and takes counter - last / 2 as its vertical speed.
inline int NextLaunchClimb(int32_t& counter, int last)
{
    LoopCount(counter, 0, last);
    return counter - last / 2;
}

// Turns an angle on by `step`; past 359 it starts again at 0, and then true.
inline bool TurnPast359(int32_t& angle, int step)
{
    angle += step;
    if (angle <= 359)
        return false;
    angle = 0;
    return true;
}

// An enemy is removed once its centre lies beyond one of these lines: left of
// left, right of right, above top or below bottom. An open side never removes.
struct Bounds {
    int left = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::max();
};

// Frees the slot when the enemy lies outside its bounds. The caller's step goes
// on all the same, and the enemy is still drawn and tested in this frame.
void FreeWhenOutside(Enemy& enemy, const Bounds& bounds);

// The engine flame of a ship under way: the tick goes up by 1 and, on every
// third count (tick mod 3 = 1), a filled yellow circle is painted before the
// ship's own picture covers part of it. True in the frames it is painted.
bool StepEngineFlame(int32_t& tick, int x, int y, int radius);

// A straight beam or beam preview of `count` points leaving (originX, originY)
// on a heading, `spacing` px apart from `spacing` px out. Each point is a
// bullet of its own in the first free slot, nearest first, so a table that
// runs full cuts the line's far end.
void SpawnBeamLine(int originX, int originY, int heading, int kind, int count, int spacing);

// The volley of the gunships and the first and last bosses: a dart and two
// zigzags weaving in opposite swing, all from one point.
struct DartVolley {
    int dartKind;
    int dartHalfW;
    int dartHalfH;
    int zigzagKind;
    int zigzagHalf;
};

// Fires the volley from (x, y), then asks for its sound, which stands even
// when no bullet found a slot.
void FireDartVolley(int x, int y, const DartVolley& volley);

// The cross of the spin turrets and the last boss: the angle turns 15 degrees
// further (back by 359 past 359, so each full turn shifts the pattern by a
// degree), the shot sound is asked for, so it plays even when no bullet finds
// a slot, and four sprays leave (x, y) at right angles from the new angle.
void FireSprayCross(int32_t& angle, int x, int y);

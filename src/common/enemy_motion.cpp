/*
 * Integer helpers for enemy movement and hit tests: stepping a point along a table heading,
 * measuring angles in degrees and testing box overlap.
 */
#include "common/enemy_motion.h"

#include "common/records.h"
#include "common/trig.h"

#include <cmath>

int AlongHeadingX(int x, int heading, float distance)
{
    // The cast truncates toward zero, so a step under one pixel can leave the coordinate
    // unchanged.
    return static_cast<int>(static_cast<float>(x) - TableSin(heading) * distance);
}

int AlongHeadingY(int y, int heading, float distance)
{
    return static_cast<int>(static_cast<float>(y) - TableCos(heading) * distance);
}

void MoveOnHeading(Enemy& enemy, int heading, float speed)
{
    enemy.x = AlongHeadingX(enemy.x, heading, speed);
    enemy.y = AlongHeadingY(enemy.y, heading, speed);
}

int WrapHeading(int heading)
{
    if (heading < 0)
        heading += 359;
    if (heading > 359)
        heading -= 359;
    return heading;
}

int AngleDeg(int ax, int ay, int bx, int by)
{
    const int dx = bx - ax;
    const int dy = by - ay;
    // Negated as a double: a level point to the left must give atan2(-0, dx) = -pi.
    const double radians = std::atan2(-static_cast<double>(dy), static_cast<double>(dx));
    // Adding 360 lifts the negative atan2 results, which come from points below (dy > 0), before
    // the modulo; the int cast then drops the fraction.
    const double degrees = radians / AnglePi * 180 + 360;
    return static_cast<int>(degrees) % 360;
}

bool BoxesOverlap(int x1, int y1, int halfW1, int halfH1, int x2, int y2, int halfW2, int halfH2)
{
    const int reachX = halfW1 + halfW2;
    const int reachY = halfH1 + halfH2;
    const int dx = x1 - x2;
    const int dy = y1 - y2;
    // The comparisons are strict, so boxes whose edges only touch, with dx equal to reachX, do not
    // overlap.
    return -reachX < dx && dx < reachX && -reachY < dy && dy < reachY;
}

// Headings, moves along them, the angle between two points and the box test:
// the steps every enemy behaviour is built from.
//
// A heading is whole degrees, 0 up and counter-clockwise (90 left, 180 down,
// 270 right). Moves and placements along a heading are worked out in single
// precision and the whole new coordinate is truncated toward zero; in single
// precision the tiny residues of the tables' zero entries vanish against the
// coordinate, so headings 90, 180 and 270 move straight.
#pragma once

struct Enemy;

// coordinate - sin(heading) * distance, and its twin with the cosine, each
// truncated toward zero: where a thing stands `distance` pixels along a heading.
int AlongHeadingX(int x, int heading, float distance);
int AlongHeadingY(int y, int heading, float distance);

// Moves the enemy `speed` pixels along the heading, x first.
void MoveOnHeading(Enemy& enemy, int heading, float speed);

// Brings a heading that has left 0..359 by one turn back. A full turn counts
// 359 here (-1 becomes 358, 360 becomes 1): kept on purpose, headings that turn
// steadily gain a degree at each wrap. Never use it to read the tables.
int WrapHeading(int heading);

// The screen angle 0..359 from point a to point b, 0 to the right and 90 up.
// Its own pi, slightly small, makes straight left 179 and straight down 269.
int AngleDeg(int ax, int ay, int bx, int by);

// Two boxes given by centre and half extents touch only when both distances
// are strictly below the sums of the half extents.
bool BoxesOverlap(int x1, int y1, int halfW1, int halfH1, int x2, int y2, int halfW2, int halfH2);

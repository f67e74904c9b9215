#pragma once

#include <cassert>

// Fills sinTable and cosTable: entry i is the sine (cosine) of i degrees,
// computed in double precision and rounded to float.
void BuildTrigTables();

// The angle constants differ in their last digits, and each use keeps its own:
// merging them would move pictures, lasers and aims by a pixel here and there.
constexpr double TablePi = 3.1415926535;                       // the trig tables
constexpr float DrawRadiansPerDegree = 0.017453292f;           // picture turns
constexpr double SteerRadiansPerDegree = 0.017453293005625408; // homing-laser steering
constexpr double LaunchPi = 3.1415927410125732;                // pi as a float, widened
constexpr double AnglePi = 3.141592;                           // AngleDeg
constexpr double ThreeQuarterTurn = 4.71238911151886;          // the round puff and bullet, upright

// The one way play code reads the tables. The degree comes from game data, so
// it is reduced modulo 360 (the identity on 0..359, 360 reads as 0) rather
// than trusted; never wrap a heading for a read, which would map 360 to 1.
float TableSin(int degrees);
float TableCos(int degrees);

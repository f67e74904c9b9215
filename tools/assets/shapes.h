// Shape helpers shared by the sprite painters.
#pragma once

#include "assets/canvas.h"

#include <vector>

constexpr float Pi = 3.14159265f;

// n corners on a circle, the first at angle `turn` degrees (clockwise from +x).
std::vector<Pt> RegularPolygon(float cx, float cy, float r, int n, float turn);
// 2n corners alternating between the outer and inner radius.
std::vector<Pt> StarPolygon(float cx, float cy, float outer, float inner, int n, float turn);
// Points given about (0, 0), scaled by (sx, sy), turned and moved to (cx, cy).
std::vector<Pt> Placed(const std::vector<Pt>& pts, float cx, float cy, float sx, float sy,
                       float turn = 0);
// Fill with a top-to-bottom gradient and a one-pixel edge.
void Solid(Canvas& canvas, const std::vector<Pt>& pts, Rgb top, Rgb bottom, Rgb edge);

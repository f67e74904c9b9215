/*
 * Builds point lists for shapes: n corners evenly spaced on a circle, or 2n for a star, whose
 * outer and inner radii alternate at half that spacing so each inner point sits midway between two
 * outer ones. Placed folds scale, turn and move into one transform, and Solid fills before
 * stroking so the edge lies on top.
 */
#include "assets/shapes.h"

#include <cmath>

std::vector<Pt> RegularPolygon(float cx, float cy, float r, int n, float turn)
{
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        float a = (turn + i * 360.0f / n) * Pi / 180;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return pts;
}

std::vector<Pt> StarPolygon(float cx, float cy, float outer, float inner, int n, float turn)
{
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        float a = (turn + i * 180.0f / n) * Pi / 180;
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return pts;
}

std::vector<Pt> Placed(const std::vector<Pt>& pts, float cx, float cy, float sx, float sy,
                       float turn)
{
    return Apply(Then(Then(ScaleXY(sx, sy), RotateDeg(turn)), Translate(cx, cy)), pts);
}

void Solid(Canvas& canvas, const std::vector<Pt>& pts, Rgb top, Rgb bottom, Rgb edge)
{
    FillPolygonShaded(canvas, pts, top, bottom);
    StrokePolygon(canvas, pts, 1.3f, edge);
}

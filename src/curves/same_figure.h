#pragma once

#include <vector>

#include "curves/figure.h"

namespace curves {

// A figure sampled finely enough to tell how far a point lies from it: its chords bucketed in a
// grid over the square of its points, x and y from -1 to 1.
class FigureShape {
public:
    // Points count as on the figure within `tolerance` (in units of the amplitude).
    FigureShape(const ClosedFigure& figure, double tolerance);

    // Whether every point of `other` lies within the tolerance of this figure's curve.
    bool covers(const FigureShape& other) const;

private:
    bool near(Point p) const;
    int cell_of(double v) const;

    double tolerance_;
    std::vector<Point> points_;
    // The chords that come within the tolerance of each cell, cell by cell: cell c's are
    // chords_[first_[c]] to chords_[first_[c + 1] - 1], each the index of its first point.
    std::vector<int> first_;
    std::vector<int> chords_;
};

// Whether two figures draw the same set of points, within `tolerance`: every point of each
// lies that close to the other's curve, whatever their frequencies or phases.
bool same_figure(const ClosedFigure& a, const ClosedFigure& b, double tolerance);

}  // namespace curves

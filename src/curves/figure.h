#pragma once

#include <vector>

namespace curves {

struct Point {
    double x = 0;
    double y = 0;
};

// A Lissajous figure of unit amplitudes with whole angular frequencies from 1 on:
// x = sin(omega_x t), y = sin(omega_y t + phase). Whole frequencies close the curve.
struct ClosedFigure {
    int omega_x = 1;
    int omega_y = 1;
    double phase = 0;
};

// The length of t after which the figure starts over: 2 pi over the frequencies' greatest common
// divisor.
double period(const ClosedFigure& figure);

Point point_at(const ClosedFigure& figure, double t);

// The figure over one period as a line through points of it equally spaced in t, the last the
// first again. The spacing keeps every chord within `tolerance` of the curve (in units of the
// amplitude): a chord over a step h strays at most h^2 / 8 times the largest second derivative,
// which is at most sqrt(omega_x^4 + omega_y^4).
std::vector<Point> sampled(const ClosedFigure& figure, double tolerance);

}  // namespace curves

/*
 * Computes points of a closed sine figure and cuts one period of it into chords, as many as the
 * tolerance and the frequencies call for.
 */
#include "curves/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace curves {

namespace {

// However gentle the curve, a period is at least this many chords.
constexpr long long kMinChords = 16;

}  // namespace

double period(const ClosedFigure& figure) { return 2 * std::numbers::pi / std::gcd(figure.omega_x, figure.omega_y); }

Point point_at(const ClosedFigure& figure, double t) {
    return {std::sin(figure.omega_x * t), std::sin(figure.omega_y * t + figure.phase)};
}

std::vector<Point> sampled(const ClosedFigure& figure, double tolerance) {
    const double wx = figure.omega_x;
    const double wy = figure.omega_y;
    const double bend = std::sqrt(wx * wx * wx * wx + wy * wy * wy * wy);
    // The tolerance must be above zero, or the step is zero. With frequencies 3 and 2 and
    // tolerance 0.001, bend is about 9.85 and step 0.0285, so a period of 6.283 takes 221 chords.
    const double step = std::sqrt(8 * tolerance / bend);
    const double length = period(figure);
    const long long chords = std::max(kMinChords, static_cast<long long>(std::ceil(length / step)));
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(chords) + 1);
    for (long long i = 0; i < chords; ++i)
        points.push_back(point_at(figure, length * static_cast<double>(i) / static_cast<double>(chords)));
    // Copied, not computed at t = length, where rounding would leave a small gap.
    points.push_back(points.front());
    return points;
}

}  // namespace curves

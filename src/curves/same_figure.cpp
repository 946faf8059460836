#include "curves/same_figure.h"

#include <algorithm>
#include <cmath>

namespace curves {

namespace {

// The grid's cells across the square from -1 to 1 (a little more, for the tolerance).
constexpr int kCells = 128;
constexpr double kLow = -1.0625;
constexpr double kSpan = 2.125;

double squared_distance_to_chord(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double s = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    const double ex = p.x - (a.x + s * dx);
    const double ey = p.y - (a.y + s * dy);
    return ex * ex + ey * ey;
}

}  // namespace

FigureShape::FigureShape(const ClosedFigure& figure, double tolerance)
    // The chords keep to a quarter of the tolerance, so that a point of the same figure is always
    // found well within it.
    : tolerance_(tolerance), points_(sampled(figure, tolerance / 4)) {
    // Counted first, then placed: the grid's chords in one array.
    std::vector<int> counts(kCells * kCells + 1, 0);
    const auto for_each_cell = [&](std::size_t i, auto f) {
        const Point a = points_[i];
        const Point b = points_[i + 1];
        const int x1 = cell_of(std::min(a.x, b.x) - tolerance_), x2 = cell_of(std::max(a.x, b.x) + tolerance_);
        const int y1 = cell_of(std::min(a.y, b.y) - tolerance_), y2 = cell_of(std::max(a.y, b.y) + tolerance_);
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) f(static_cast<std::size_t>(y * kCells + x));
    };
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) for_each_cell(i, [&](std::size_t c) { ++counts[c + 1]; });
    first_.assign(counts.size(), 0);
    for (std::size_t c = 1; c < counts.size(); ++c) first_[c] = first_[c - 1] + counts[c];
    chords_.resize(static_cast<std::size_t>(first_.back()));
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        for_each_cell(i, [&](std::size_t c) { chords_[static_cast<std::size_t>(next[c]++)] = static_cast<int>(i); });
}

int FigureShape::cell_of(double v) const {
    // From kLow on the cell is the whole part; below it, the first cell.
    const double cell = (v - kLow) / kSpan * kCells;
    return !(cell >= 0) ? 0 : std::min(static_cast<int>(cell), kCells - 1);
}

bool FigureShape::near(Point p) const {
    const auto c = static_cast<std::size_t>(cell_of(p.y) * kCells + cell_of(p.x));
    for (int k = first_[c]; k < first_[c + 1]; ++k) {
        const auto i = static_cast<std::size_t>(chords_[static_cast<std::size_t>(k)]);
        if (squared_distance_to_chord(p, points_[i], points_[i + 1]) <= tolerance_ * tolerance_) return true;
    }
    return false;
}

bool FigureShape::covers(const FigureShape& other) const {
    return std::all_of(other.points_.begin(), other.points_.end(), [this](Point p) { return near(p); });
}

bool same_figure(const ClosedFigure& a, const ClosedFigure& b, double tolerance) {
    const FigureShape shape_a(a, tolerance);
    const FigureShape shape_b(b, tolerance);
    return shape_a.covers(shape_b) && shape_b.covers(shape_a);
}

}  // namespace curves

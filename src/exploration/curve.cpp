/*
 * Samples the figure once in set() into tables of x and of the sine and cosine parts of y, which
 * points() then combines with a phase into whole-pixel offsets. draw() and box() read no tables,
 * only the offsets handed to them. Before the first set(), points() gives an empty list.
 */
#include "exploration/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace gfx {

namespace {

// The longest side of the polygon, in pixels: with its corners rounded, every side then keeps
// within a pixel of the curve.
constexpr double kSidePx = 1.5;
constexpr std::size_t kFewestPoints = 64;

}  // namespace

void Curve::set(int omega1, int omega2, double a1_px, double a2_px) {
    // Dividing by the common divisor avoids retracing: for 2 and 4 the period is Pi. The floor of
    // 1 avoids dividing by zero when both are 0.
    const double period = 2 * std::numbers::pi / std::max(1, std::gcd(omega1, omega2));
    // The point moves no faster than this, in pixels per unit of t.
    const double speed = std::hypot(a1_px * omega1, a2_px * omega2);
    // At 1:1 with both amplitudes 140, speed is about 198 and the path bound about 1244, giving
    // 830 points.
    const auto n = std::max(kFewestPoints, static_cast<std::size_t>(std::ceil(period * speed / kSidePx)));
    x_px_.resize(n);
    y_sin_px_.resize(n);
    y_cos_px_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // t stops short of the period, since the closing side joins the last point to the first.
        const double t = period * static_cast<double>(i) / static_cast<double>(n);
        x_px_[i] = a1_px * std::sin(omega1 * t);
        y_sin_px_[i] = a2_px * std::sin(omega2 * t);
        y_cos_px_[i] = a2_px * std::cos(omega2 * t);
    }
}

void Curve::points(double phase_rad, std::vector<CurvePoint>& out) const {
    const double c = std::cos(phase_rad);
    const double s = std::sin(phase_rad);
    out.resize(x_px_.size());
    for (std::size_t i = 0; i < x_px_.size(); ++i) {
        out[i] = {static_cast<int>(std::nearbyint(x_px_[i])),
                  static_cast<int>(std::nearbyint(y_sin_px_[i] * c + y_cos_px_[i] * s))};
    }
}

void Curve::draw(Canvas& canvas, int cx, int cy, const std::vector<CurvePoint>& points, std::uint8_t colour,
                 bool closed) {
    std::uint8_t* pixels = canvas.fb.pixels_for_write();
    const long long centre = static_cast<long long>(canvas.origin_y + cy) * kWidthPx + canvas.origin_x + cx;
    for_each_pixel(
        points, centre, kWidthPx, [&](long long i) { pixels[i] = colour; }, closed);
}

Rect Curve::box(int cx, int cy, const std::vector<CurvePoint>& points) {
    if (points.empty()) return {};
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const CurvePoint& p : points) {
        box.x1 = std::min(box.x1, p.x);
        box.x2 = std::max(box.x2, p.x);
        box.y1 = std::min(box.y1, p.y);
        box.y2 = std::max(box.y2, p.y);
    }
    // Offsets grow upwards but rows downwards, so the largest y gives the top edge: cy 100 with y
    // from -20 to 30 spans rows 70 to 120.
    return {cx + box.x1, cy - box.y2, cx + box.x2, cy - box.y1};
}

}  // namespace gfx

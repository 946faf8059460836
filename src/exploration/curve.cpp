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
    const double period = 2 * std::numbers::pi / std::max(1, std::gcd(omega1, omega2));
    // The point moves no faster than this, in pixels per unit of t.
    const double speed = std::hypot(a1_px * omega1, a2_px * omega2);
    const auto n = std::max(kFewestPoints, static_cast<std::size_t>(std::ceil(period * speed / kSidePx)));
    x_px_.resize(n);
    y_sin_px_.resize(n);
    y_cos_px_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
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

void Curve::draw(Canvas& canvas, int cx, int cy, const std::vector<CurvePoint>& points, std::uint8_t colour) {
    if (points.empty()) return;
    CurvePoint from = points.back();
    for (const CurvePoint& to : points) {
        // Neighbours often round to one pixel, which the side before has set already.
        if (to.x != from.x || to.y != from.y) draw_line(canvas, cx + from.x, cy - from.y, cx + to.x, cy - to.y, colour);
        from = to;
    }
}

}  // namespace gfx

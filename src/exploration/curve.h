#pragma once

#include <vector>

#include "draw/raster.h"

namespace gfx {

// A point of the figure in pixels from the plot window's centre, x to the right, y upwards.
struct CurvePoint {
    int x = 0;
    int y = 0;
};

// The exploration's figure x = a1 sin(omega1 t), y = a2 sin(omega2 t + phi), amplitudes in
// pixels, over its common period, as the closed polygon of points close enough together that
// its sides stay within a pixel of the curve. The sines are taken once for a figure; a new phase
// costs a few multiplications a point, so that a drifting figure is cheap at every frame.
class Curve {
public:
    // The figure of these frequencies (whole, from 1) and amplitudes.
    void set(int omega1, int omega2, double a1_px, double a2_px);
    // The points at phase `phase_rad`, each offset rounded to the nearest pixel, halves to even,
    // as the menu's plotter rounds them.
    void points(double phase_rad, std::vector<CurvePoint>& out) const;
    // Draws the closed polygon of `points` about (cx, cy) of the canvas (not `closed`: the line
    // through them).
    static void draw(Canvas& canvas, int cx, int cy, const std::vector<CurvePoint>& points, std::uint8_t colour,
                     bool closed = true);
    // The box of the points about (cx, cy), in pixels with y downwards.
    static Rect box(int cx, int cy, const std::vector<CurvePoint>& points);

private:
    std::vector<double> x_px_;
    // a2 sin(omega2 t) and a2 cos(omega2 t), so that y at any phase is a sum of two products.
    std::vector<double> y_sin_px_;
    std::vector<double> y_cos_px_;
};

// Calls set(index) for each pixel of the closed polygon of `points` about the pixel of index
// `centre` (or, not `closed`, of the line through them in order), in rows of `stride` pixels: the
// pixels draw_line (draw/raster.h) sets for its sides, each side's first pixel being the one
// before's last. Nothing is clipped: the polygon must lie
// within the rows, as the exploration's figure lies within its plot window.
template <typename Set>
void for_each_pixel(const std::vector<CurvePoint>& points, long long centre, long long stride, Set set,
                    bool closed = true) {
    if (points.empty()) return;
    CurvePoint from = closed ? points.back() : points.front();
    set(centre + from.x - stride * from.y);
    for (std::size_t k = closed ? 0 : 1; k < points.size(); ++k) {
        const CurvePoint& to = points[k];
        for_each_line_step(centre + from.x - stride * from.y, to.x - from.x, from.y - to.y, stride, set);
        from = to;
    }
}

}  // namespace gfx

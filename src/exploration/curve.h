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
    // Draws the closed polygon of `points` about (cx, cy) of the canvas.
    static void draw(Canvas& canvas, int cx, int cy, const std::vector<CurvePoint>& points, std::uint8_t colour);

private:
    std::vector<double> x_px_;
    // a2 sin(omega2 t) and a2 cos(omega2 t), so that y at any phase is a sum of two products.
    std::vector<double> y_sin_px_;
    std::vector<double> y_cos_px_;
};

}  // namespace gfx

#pragma once

#include "analysis/reading.h"

namespace analysis {

// The largest term of a ratio read: 12:12 at most.
constexpr int kLargestTerm = 12;

// The ratio p:q in lowest terms, p and q up to kLargestTerm, whose figure turns slowest for
// these frequencies: the least |p fy - q fx|, the smaller terms on a tie.
Ratio nearest_ratio(double fx_hz, double fy_hz);

// How fast the figure of `ratio` goes through its cycle for these frequencies: p fy - q fx
// whole cycles a second (the phase of y moving by 360/p degrees a cycle), positive where y runs
// ahead of the ratio.
double figure_drift_hz(Ratio ratio, double fx_hz, double fy_hz);

// The phase phi of y = sin(omega2 t + phi) where x = sin(omega1 t), in degrees in [0, 360/p),
// from the sine phases of x and y at one instant.
double figure_phase_deg(Ratio ratio, double x_phase_rad, double y_phase_rad);

}  // namespace analysis

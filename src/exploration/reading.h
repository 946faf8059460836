#pragma once

#include <string>

#include "exploration/exploration_state.h"

namespace gfx {

// What a pupil reads off the exploration's figure.

// omega1 / omega2 in lowest terms, p:q.
struct Ratio {
    int p = 1;
    int q = 1;
};
Ratio reduced_ratio(int omega1, int omega2);

// The points where the figure touches the top side and the right side of its box, counted as
// the Lissajous method counts them: a point of a closed curve is one touch, an end point of an
// open curve (one that runs back over itself, as 1:1 at 0 or 2:1 at -Pi/4) half a touch. Their
// ratio, top to right, is q:p.
struct Touches {
    double top = 0;
    double right = 0;
    // The curve runs back over itself.
    bool open = false;
};
Touches count_touches(int omega1, int omega2, double phase_rad);

// The phase as the reading writes it: a multiple of Pi as the menu writes one ("0", "-Pi/4",
// "3Pi/8", "Pi") where the keys set it exactly, else in radians with three decimals as the panel
// writes numbers ("-0.785").
std::string phase_text(const ExplorationState& state);
// Degrees with one decimal, "-45.0".
std::string degrees_text(double radians);

}  // namespace gfx

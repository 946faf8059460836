#pragma once

#include <string>
#include <vector>

#include "analysis/reading.h"
#include "exploration/curve.h"

namespace gfx {

// The gain of each channel on the screen: how many times its samples are magnified from the
// scale where the source's unit (full scale, or a volt) reaches kFillPx from the centre. Gains
// go in steps of a quarter octave, as a scope's in its fixed steps, so that the figure keeps its
// size while the level wavers; each is the largest step that keeps its channel, its mean taken
// away, within kFillPx.
struct TraceGains {
    static constexpr int kFillPx = 185;
    double x = 1;
    double y = 1;
};
TraceGains gains_of(const analysis::StereoSamples& samples, analysis::Stretch stretch);

// The XY figure of the stretch about the plot's centre, x to the right, y upwards, each channel
// its mean taken away and magnified by its gain, as an oscilloscope's in XY mode with AC coupling:
// one point a frame, a point that repeats the one before left out.
void xy_points(const analysis::StereoSamples& samples, analysis::Stretch stretch, const TraceGains& gains,
               std::vector<CurvePoint>& out);
// The two channels against time over the stretch, as a two-trace scope shows them, both about
// the centre line and across `half_width_px` either side of the centre.
void time_points(std::span<const float> channel, analysis::Stretch stretch, double gain, int half_width_px,
                 std::vector<CurvePoint>& out);

// "x1,19": a gain as the screen writes it.
std::string gain_text(double gain);

}  // namespace gfx

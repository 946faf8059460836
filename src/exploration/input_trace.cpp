/*
 * Turns a stretch of samples into points in pixels about the plot's centre. Each channel is cut to
 * the stretch, its mean is taken away, and the rest is multiplied by a gain chosen in fixed steps.
 * The gains must come from the same stretch as the points, or samples may reach past the edge and
 * be flattened there.
 */
#include "exploration/input_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exploration/input_reading.h"

namespace gfx {

namespace {

// Quarter octaves from a 1024th to 1024 times.
constexpr int kStepsPerOctave = 4;
constexpr int kLowestStep = -10 * kStepsPerOctave;
constexpr int kHighestStep = 10 * kStepsPerOctave;

struct Level {
    double mean = 0;
    double reach = 0;
};

// The reach needs the mean first, hence two passes. A NaN among the samples makes the mean NaN and
// leaves the reach at 0.
Level level_of(std::span<const float> s) {
    Level l;
    if (s.empty()) return l;
    double sum = 0;
    for (const float v : s) sum += v;
    l.mean = sum / static_cast<double>(s.size());
    for (const float v : s) l.reach = std::max(l.reach, std::fabs(v - l.mean));
    return l;
}

// A reach of 0.3 gives 6.95 quarter octaves, cut to 6: a gain of 2.83 and a reach of 0.85 on the
// plot. The 1e-9 keeps a reach such as 0.5, whose step is whole, from falling one step lower by
// rounding. Silence gets the highest gain.
double gain_for(double reach) {
    // The largest step of 2^(k/4) that keeps reach * gain within 1.
    const int step = reach > 0 && std::isfinite(reach)
                         ? std::clamp(static_cast<int>(std::floor(-std::log2(reach) * kStepsPerOctave + 1e-9)),
                                      kLowestStep, kHighestStep)
                         : kHighestStep;
    return std::exp2(static_cast<double>(step) / kStepsPerOctave);
}

std::span<const float> part(std::span<const float> s, analysis::Stretch stretch) {
    // The start is capped first, so the subtraction below cannot wrap; a stretch past the end
    // gives an empty span.
    const std::size_t first = std::min(stretch.first, s.size());
    return s.subspan(first, std::min(stretch.frames, s.size() - first));
}

int pixels(double v, double mean, double gain) {
    const double px = std::nearbyint((v - mean) * gain * TraceGains::kFillPx);
    // A sample past what the gain was made for (a NaN or an infinite one) stays on the plot.
    return std::isfinite(px) ? static_cast<int>(std::clamp(px, -1.0 * TraceGains::kFillPx, 1.0 * TraceGains::kFillPx))
                             : 0;
}

// Only a repeat of the point just before is dropped; a figure that comes back to a pixel later
// keeps it.
void add(std::vector<CurvePoint>& out, CurvePoint p) {
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
}

}  // namespace

TraceGains gains_of(const analysis::StereoSamples& samples, analysis::Stretch stretch) {
    return {gain_for(level_of(part(samples.x, stretch)).reach), gain_for(level_of(part(samples.y, stretch)).reach)};
}

void xy_points(const analysis::StereoSamples& samples, analysis::Stretch stretch, const TraceGains& gains,
               std::vector<CurvePoint>& out) {
    out.clear();
    const std::span<const float> x = part(samples.x, stretch);
    const std::span<const float> y = part(samples.y, stretch);
    const double mean_x = level_of(x).mean;
    const double mean_y = level_of(y).mean;
    for (std::size_t n = 0; n < std::min(x.size(), y.size()); ++n) {
        add(out, {pixels(x[n], mean_x, gains.x), pixels(y[n], mean_y, gains.y)});
    }
}

void time_points(std::span<const float> channel, analysis::Stretch stretch, double gain, int half_width_px,
                 std::vector<CurvePoint>& out) {
    out.clear();
    const std::span<const float> s = part(channel, stretch);
    const double mean = level_of(s).mean;
    // At least 1, so that a single sample does not divide by 0; it lands on the left edge. With 5
    // samples and a half width of 200, x runs -200, -100, 0, 100, 200.
    const double last = static_cast<double>(std::max<std::size_t>(1, s.size() - 1));
    for (std::size_t n = 0; n < s.size(); ++n) {
        const auto x =
            static_cast<int>(std::nearbyint(-half_width_px + 2.0 * half_width_px * static_cast<double>(n) / last));
        add(out, {x, pixels(s[n], mean, gain)});
    }
}

std::string gain_text(double gain) {
    char text[32];
    // From 1000 on "%.3g" would turn to an exponent, 1024 into "1.02e+03", so whole numbers are
    // written instead.
    std::snprintf(text, sizeof text, gain < 1000 ? "x%.3g" : "x%.0f", gain);
    std::string out = text;
    if (const auto dot = out.find('.'); dot != std::string::npos) out[dot] = ',';
    return out;
}

}  // namespace gfx

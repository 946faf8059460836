#include "analysis/signal_reader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/ratio.h"

namespace analysis {

namespace {

// A channel holds a tone when its fundamental carries at least this part of its power.
constexpr double kLeastPowerShare = 0.1;
// Two channels are one signal when they differ by less than this part of the stronger (-40 dB).
constexpr double kMonoDifference = 0.01;
// A sample at this magnitude of full scale or more is at full scale.
constexpr double kFullScale = 0.999;
// A figure that turns less than a quarter of its cycle over the stretch stands still enough to
// be read as the ratio.
constexpr double kMostTurn = 0.25;
// At 1:1 a phase this near 0 or 180 degrees is a line, with no channel ahead.
constexpr double kLineDeg = 0.05;

struct Levels {
    double peak = 0;
    double power = 0;
    bool clipped = false;
};

// The peak and mean power of a channel; clipped where it stays at full scale for two frames in
// a row, or passes it.
Levels levels_of(std::span<const float> s) {
    Levels levels;
    for (std::size_t n = 0; n < s.size(); ++n) {
        const double v = std::fabs(s[n]);
        levels.peak = std::max(levels.peak, v);
        levels.power += static_cast<double>(s[n]) * s[n];
        if (v > 1 || (n > 0 && v >= kFullScale && std::fabs(s[n - 1]) >= kFullScale && (s[n] > 0) == (s[n - 1] > 0))) {
            levels.clipped = true;
        }
    }
    levels.power /= static_cast<double>(std::max<std::size_t>(1, s.size()));
    return levels;
}

bool same_signal(std::span<const float> x, std::span<const float> y, double stronger_power) {
    double difference = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double d = static_cast<double>(x[n]) - y[n];
        difference += d * d;
    }
    difference /= static_cast<double>(std::max<std::size_t>(1, x.size()));
    return difference <= kMonoDifference * kMonoDifference * stronger_power;
}

ChannelReading channel_reading(const Levels& levels, Scale scale) {
    ChannelReading c;
    c.peak = levels.peak;
    if (scale == Scale::kFullScale && levels.peak > 0) c.level_dbfs = 20 * std::log10(levels.peak);
    return c;
}

}  // namespace

Reading SignalReader::read(const StereoSamples& samples, double rate_hz, Stretch stretch) {
    const std::size_t available = std::min(samples.x.size(), samples.y.size());
    const std::size_t first = std::min(stretch.first, available);
    const std::size_t frames = std::min(stretch.frames, available - first);
    const std::span<const float> x = samples.x.subspan(first, frames);
    const std::span<const float> y = samples.y.subspan(first, frames);

    Reading r;
    r.rate_hz = rate_hz;
    r.seconds = static_cast<double>(frames) / rate_hz;
    const Levels x_levels = levels_of(x);
    const Levels y_levels = levels_of(y);
    r.x = channel_reading(x_levels, samples.scale);
    r.y = channel_reading(y_levels, samples.scale);
    r.warnings.clipping = samples.scale == Scale::kFullScale && (x_levels.clipped || y_levels.clipped);

    const std::optional<Tone> x_tone = x_.find(x, rate_hz);
    const std::optional<Tone> y_tone = y_.find(y, rate_hz);
    const bool x_sounds = x_tone && x_tone->power_share >= kLeastPowerShare;
    const bool y_sounds = y_tone && y_tone->power_share >= kLeastPowerShare;
    if (x_sounds) r.x.frequency_hz = x_tone->cycles_per_frame * rate_hz;
    if (y_sounds) r.y.frequency_hz = y_tone->cycles_per_frame * rate_hz;
    r.warnings.no_signal = !x_sounds || !y_sounds;
    r.warnings.mono = x_sounds && y_sounds && same_signal(x, y, std::max(x_levels.power, y_levels.power));
    if (r.warnings.no_signal) return r;

    const double fx = *r.x.frequency_hz;
    const double fy = *r.y.frequency_hz;
    const Ratio ratio = nearest_ratio(fx, fy);
    const double drift_hz = figure_drift_hz(ratio, fx, fy);
    if (std::fabs(drift_hz) * r.seconds >= kMostTurn) {
        r.drifts_from = ratio;
        r.drift_hz = drift_hz;
        return r;
    }
    r.ratio = ratio;
    // The two frequencies held to the ratio, p f0 and q f0, for the phases.
    const double f0 = (ratio.p * x_tone->cycles_per_frame + ratio.q * y_tone->cycles_per_frame) /
                      (ratio.p * ratio.p + ratio.q * ratio.q);
    const double phase = figure_phase_deg(ratio, x_.sine_phase(ratio.p * f0), y_.sine_phase(ratio.q * f0));
    r.phase_deg = phase;
    if (ratio == Ratio{1, 1}) {
        if (std::fabs(phase - 180) > kLineDeg && phase > kLineDeg && phase < 360 - kLineDeg) {
            r.leads = phase < 180 ? Channel::kY : Channel::kX;
        }
        r.y0_over_ymax = std::fabs(std::sin(phase * std::numbers::pi / 180));
    }
    return r;
}

}  // namespace analysis

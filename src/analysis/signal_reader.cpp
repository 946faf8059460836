#include "analysis/signal_reader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/moments.h"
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

// Whether a channel whose peak is `peak` stays at full scale for two frames in a row, or passes it.
bool clipped(std::span<const float> s, double peak) {
    if (peak < kFullScale) return false;
    for (std::size_t n = 0; n < s.size(); ++n) {
        const double v = std::fabs(s[n]);
        if (v > 1 || (n > 0 && v >= kFullScale && std::fabs(s[n - 1]) >= kFullScale && (s[n] > 0) == (s[n - 1] > 0))) {
            return true;
        }
    }
    return false;
}

bool same_signal(std::span<const float> x, std::span<const float> y, double stronger_power) {
    const double difference = sum_of(x.size(),
                                     [&](std::size_t n) {
                                         const double d = static_cast<double>(x[n]) - y[n];
                                         return d * d;
                                     }) /
                              static_cast<double>(std::max<std::size_t>(1, x.size()));
    return difference <= kMonoDifference * kMonoDifference * stronger_power;
}

ChannelReading channel_reading(const Moments& moments, Scale scale) {
    ChannelReading c;
    c.peak = moments.peak;
    if (scale == Scale::kFullScale && moments.peak > 0) c.level_dbfs = 20 * std::log10(moments.peak);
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
    r.seconds = rate_hz > 0 ? static_cast<double>(frames) / rate_hz : 0;
    const Moments x_moments = moments_of(x);
    const Moments y_moments = moments_of(y);
    r.x = channel_reading(x_moments, samples.scale);
    r.y = channel_reading(y_moments, samples.scale);
    r.warnings.clipping =
        samples.scale == Scale::kFullScale && (clipped(x, x_moments.peak) || clipped(y, y_moments.peak));

    // Without a rate there is no frequency to read.
    const bool timed = rate_hz > 0 && std::isfinite(rate_hz);
    const std::optional<Tone> x_tone = timed ? tones_.find(x, rate_hz, x_moments) : std::nullopt;
    const std::optional<Tone> y_tone = timed ? tones_.find(y, rate_hz, y_moments) : std::nullopt;
    const bool x_sounds = x_tone && x_tone->power_share >= kLeastPowerShare;
    const bool y_sounds = y_tone && y_tone->power_share >= kLeastPowerShare;
    if (x_sounds) r.x.frequency_hz = x_tone->cycles_per_frame * rate_hz;
    if (y_sounds) r.y.frequency_hz = y_tone->cycles_per_frame * rate_hz;
    r.warnings.no_signal = !x_sounds || !y_sounds;
    auto raw_power = [](const Moments& m) { return m.power + m.mean * m.mean; };
    r.warnings.mono = x_sounds && y_sounds && same_signal(x, y, std::max(raw_power(x_moments), raw_power(y_moments)));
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
    // Each phase is the channel's at the middle of the stretch, where its frequency's error
    // moves it least; the figure's phase follows from the two with the ratio held.
    const double phase = figure_phase_deg(ratio, x_tone->phase_rad, y_tone->phase_rad);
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

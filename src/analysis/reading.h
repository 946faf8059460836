#pragma once

#include <cstddef>
#include <optional>
#include <span>

// What the lab reads from two signals: plain numbers in and out, for every front end.
namespace analysis {

// What a sample's value means.
enum class Scale {
    kFullScale,  // 1 is digital full scale (a sound file, a sound card): levels in dBFS, clipping seen
    kOwnUnit,    // a unit of the source's own (an oscilloscope's volts): no full scale to speak of
};

// The two channels of a recording or a capture, frame by frame: x the left, y the right.
struct StereoSamples {
    std::span<const float> x;
    std::span<const float> y;
    Scale scale = Scale::kFullScale;
};

// The frames read: `frames` from frame `first` on.
struct Stretch {
    std::size_t first = 0;
    std::size_t frames = 0;

    // The last `frames` of `available` frames, or all of them when there are fewer.
    static Stretch last(std::size_t available, std::size_t frames) {
        return frames < available ? Stretch{available - frames, frames} : Stretch{0, available};
    }
};

// A frequency ratio fx : fy in lowest terms.
struct Ratio {
    int p = 1;
    int q = 1;
    friend bool operator==(const Ratio&, const Ratio&) = default;
};

enum class Channel { kX, kY };

struct ChannelReading {
    // The frequency of the channel's fundamental; none where the channel holds no tone.
    std::optional<double> frequency_hz;
    // The largest magnitude of a sample, in the samples' unit (DC included).
    double peak = 0;
    // 20 log10(peak): only on a full scale, and for a channel that is not silent.
    std::optional<double> level_dbfs;
};

struct Warnings {
    bool mono = false;       // the two channels carry the same signal
    bool no_signal = false;  // a channel holds no tone to read
    bool clipping = false;   // a channel reaches full scale
};

// The reading of one stretch, as a pupil reads the figure of x against y.
struct Reading {
    double seconds = 0;
    double rate_hz = 0;
    ChannelReading x;
    ChannelReading y;
    // Given only where the figure of this ratio turns less than a quarter of its cycle over the
    // stretch: |p fy - q fx| * seconds < 1/4.
    std::optional<Ratio> ratio;
    // Where both channels hold a tone but no ratio is given: the ratio up to 12:12 whose figure
    // turns slowest, and the rate of that turning, p fy - q fx (one whole cycle of the figure a
    // second at 1 Hz; positive where the phase of y gains on x).
    std::optional<Ratio> drifts_from;
    std::optional<double> drift_hz;
    // With a ratio: phi in y = sin(omega2 t + phi) where x = sin(omega1 t), at the middle of the
    // stretch, in [0, 360/p): a figure of ratio p:q is the same for phi and phi + 360/p.
    std::optional<double> phase_deg;
    // At 1:1 only: the channel ahead (none for a line, within 0.05 degrees of 0 or 180), and the
    // ellipse's y0/ymax = |sin phi|, the height where it crosses x = 0 over its top.
    std::optional<Channel> leads;
    std::optional<double> y0_over_ymax;
    Warnings warnings;
};

}  // namespace analysis

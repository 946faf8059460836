#pragma once

#include <array>
#include <complex>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "analysis/moments.h"

namespace analysis {

// The strongest sine in one channel.
struct Tone {
    double cycles_per_frame = 0;
    double amplitude = 0;
    // theta in amplitude sin(2 pi f (n - c) + theta), c the middle frame of the stretch
    // (size / 2): the phase there, where an error in the frequency moves it least.
    double phase_rad = 0;
    // The part of the channel's power, its mean taken away, that the sine carries: near 1 for a
    // clean sine, 0.81 for a square wave, near 0 for noise.
    double power_share = 0;
};

// Finds the tone of a stretch of one channel: the peak of a Hann-windowed FFT of its middle
// (the frames that hold kFewestPeriods of kLowestHz, at most kLongestFft, padded to a power of
// two), then the peak of the Hann-windowed spectrum of ever longer stretches up to the whole,
// each found from the two values half a bin either side of the last estimate (for a Hann window
// the peak lies 1.5 (R - 1) / (R + 1) bins from their middle, R their ratio). Costs one FFT and
// a few passes over the samples, and no copy of them; keeps its FFT's tables and its buffers
// from one call to the next, so that a live reading allocates nothing once the stretch's length
// has been seen.
class ToneFinder {
public:
    // A tone needs this many periods in the FFT to be told from the mean and a slow wander...
    static constexpr double kFewestPeriods = 3;
    // ... and the FFT takes enough frames for that at this frequency, where the stretch has them
    // and they are no more than kLongestFft (0.68 s at 192 kHz).
    static constexpr double kLowestHz = 5;
    static constexpr std::size_t kLongestFft = 131072;
    static constexpr std::size_t kFewestFrames = 64;

    ToneFinder();
    ~ToneFinder();
    ToneFinder(const ToneFinder&) = delete;
    ToneFinder& operator=(const ToneFinder&) = delete;

    // The tone of `samples`, sampled at `rate_hz`, whose moments are `moments`; none where they
    // are too short, constant or hold no tone.
    std::optional<Tone> find(std::span<const float> samples, double rate_hz, const Moments& moments);

private:
    struct Fft;
    // A sine's frequency and the complex amplitude a of its positive frequency, a sine of
    // amplitude A and phase theta having a = (A / 2i) e^(i theta).
    struct Estimate {
        double cycles_per_frame;
        std::complex<double> a;
    };
    // The estimate one step nearer the peak of the spectrum of `stretch`, from near it.
    Estimate step(std::span<const float> stretch, double cycles_per_frame) const;

    std::unique_ptr<Fft> fft_;
    double mean_ = 0;
    std::vector<double> padded_;
    std::vector<std::complex<double>> spectrum_;
};

// The spectrum of `samples`, `mean` taken away, under a periodic Hann window of their length, at
// two frequencies in one pass (the two sides of a peak): the sum of
// w[n] (samples[n] - mean) e^(-2 pi i f (n - c)), its phase referred to their middle
// c = samples.size() / 2.
std::array<std::complex<double>, 2> spectrum_at(std::span<const float> samples, double mean,
                                                const std::array<double, 2>& cycles_per_frame);

}  // namespace analysis

#pragma once

#include <complex>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace analysis {

// The strongest sine in one channel.
struct Tone {
    double cycles_per_frame = 0;
    double amplitude = 0;
    // The part of the channel's power, its mean taken away, that the sine carries: near 1 for a
    // clean sine, 0.81 for a square wave, near 0 for noise.
    double power_share = 0;
};

// Finds the tone of a stretch of one channel: the peak of a Hann-windowed FFT of its middle
// (the frames that hold kFewestPeriods of kLowestHz, at most kLongestFft, padded to a power of
// two), then the peak of the Hann-windowed spectrum of ever longer stretches up to the whole,
// each found from the two values half a bin either side of the last estimate (for a Hann window
// the peak lies 1.5 (R - 1) / (R + 1) bins from their middle, R their ratio). Costs one FFT and
// a few passes over the samples; keeps its FFT's tables and its buffers from one call to the
// next, so that a live reading allocates nothing once the stretch's length has been seen.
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

    // The tone of `samples`, sampled at `rate_hz`, or none where they are too short, constant or
    // hold no tone.
    std::optional<Tone> find(std::span<const float> samples, double rate_hz);

    // The phase, in radians, of the sine at `cycles_per_frame` in the samples of the last find():
    // theta in a sin(2 pi f (n - c) + theta), c the middle of the samples (frame size / 2).
    double sine_phase(double cycles_per_frame) const;

private:
    struct Fft;
    // The samples of [first, first + count), their mean taken away, under a Hann window.
    void window(std::span<const float> samples, std::size_t first, std::size_t count);
    // A sine's frequency and the complex amplitude a of its positive frequency, a sine of
    // amplitude A and phase theta having a = (A / 2i) e^(i theta).
    struct Estimate {
        double cycles_per_frame;
        std::complex<double> a;
    };
    // The estimate one step nearer the peak of the windowed samples' spectrum, from near it.
    Estimate step(double cycles_per_frame) const;

    std::unique_ptr<Fft> fft_;
    double mean_ = 0;
    std::vector<double> windowed_;
    std::vector<double> padded_;
    std::vector<std::complex<double>> spectrum_;
};

// The sum of u[n] e^(-2 pi i f (n - c)) over the samples, c = u.size() / 2: the spectrum of
// windowed samples at any frequency, with its phase referred to their middle.
std::complex<double> spectrum_at(std::span<const double> u, double cycles_per_frame);

}  // namespace analysis

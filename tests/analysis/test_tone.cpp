/*
 * Checks the tone analysis against signals whose answer can be worked out apart from it. The first
 * test compares spectrum_at with a direct sum over the frames in long double; the second gives
 * ToneFinder pure sines with their moments_of and compares what it finds with the numbers they
 * were made from. Both count phase from frame length / 2, so moving that origin breaks both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

#include "analysis/tone.h"

namespace {

// The windowed spectrum at any frequency, by blocks of Goertzel's recurrence side by side with
// the window made as they go, is the sum written out, in long double, to 1e-10 of its size: for
// lengths that fill the blocks and lengths that leave parts of them, near 0 Hz and near half
// the rate.
TEST(Spectrum, IsTheSumWrittenOut) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{100}, std::size_t{4096}, std::size_t{16384},
                                     std::size_t{20000}, std::size_t{100000}, std::size_t{100001}}) {
        std::vector<float> x(length);
        for (std::size_t n = 0; n < length; ++n) {
            x[n] = static_cast<float>(std::sin(0.37 * static_cast<double>(n) * static_cast<double>(n) / 1e4) + 0.2);
        }
        const double mean = 0.15;
        const std::array<double, 4> nus{1e-4, 0.01, 0.123456, 0.4999};
        std::array<std::complex<long double>, 4> expected{};
        long double size = 0;
        // Whole-number division: 100001 frames put the middle at 50000, and spectrum_at has to
        // round the same way for the phases to agree.
        const long double middle = static_cast<long double>(length / 2);
        for (std::size_t n = 0; n < length; ++n) {
            // The period is length, not length - 1. A single frame gets weight 0, which makes the
            // sum, size and the tolerance all 0, so the result must then be exactly 0.
            const long double w =
                0.5L - 0.5L * std::cos(2 * std::numbers::pi_v<long double> * static_cast<long double>(n) /
                                       static_cast<long double>(length));
            const long double v = w * (static_cast<long double>(x[n]) - mean);
            // The largest value the sum could reach. The tolerance is scaled by this and not by
            // the sum itself, which cancellation can bring close to 0.
            size += std::fabs(v);
            for (std::size_t i = 0; i < nus.size(); ++i) {
                const long double angle =
                    -2 * std::numbers::pi_v<long double> * nus[i] * (static_cast<long double>(n) - middle);
                expected[i] += v * std::complex<long double>(std::cos(angle), std::sin(angle));
            }
        }
        for (std::size_t i = 0; i < nus.size(); ++i) {
            // Each frequency is asked for once as the first of a pair and once as the second; the
            // last, 0.4999, wraps round to 1e-4.
            const std::size_t j = (i + 1) % nus.size();
            const auto [first, second] = analysis::spectrum_at(x, mean, {nus[i], nus[j]});
            for (const auto& [got, want] : {std::pair{first, expected[i]}, std::pair{second, expected[j]}}) {
                EXPECT_LE(std::abs(std::complex<long double>(got.real(), got.imag()) - want), 1e-10L * size)
                    << length << " frames at " << nus[i] << " and " << nus[j];
            }
        }
    }
}

// A clean sine's frequency, amplitude and phase, from three periods on.
TEST(ToneFinder, CleanSine) {
    struct Case {
        double rate_hz, f_hz, seconds, amplitude, phase_rad;
    };
    // The hard ends: 3900 Hz at 8000 is 0.4875 cycles a frame, close to the limit of 0.5, and 7 Hz
    // for half a second is 3.5 periods.
    const Case cases[] = {
        {48000, 440, 1, 0.5, 0.3}, {8000, 3900, 0.5, 0.1, -2}, {192000, 20, 2, 0.9, 1},
        {48000, 7, 0.5, 0.5, 0},   {96000, 10, 10, 0.01, 2.5}, {44100, 1000, 0.01, 0.5, 1},
    };
    for (const Case& c : cases) {
        const auto frames = static_cast<std::size_t>(c.rate_hz * c.seconds);
        std::vector<float> s(frames);
        const double middle = static_cast<double>(frames / 2);
        for (std::size_t n = 0; n < frames; ++n) {
            s[n] = static_cast<float>(
                c.amplitude *
                std::sin(2 * std::numbers::pi * c.f_hz / c.rate_hz * (static_cast<double>(n) - middle) + c.phase_rad));
        }
        analysis::ToneFinder finder;
        const std::optional<analysis::Tone> tone = finder.find(s, c.rate_hz, analysis::moments_of(s));
        ASSERT_TRUE(tone) << c.f_hz;
        EXPECT_NEAR(tone->cycles_per_frame * c.rate_hz / c.f_hz, 1, 1e-5) << c.f_hz;
        EXPECT_NEAR(tone->amplitude / c.amplitude, 1, 1e-3) << c.f_hz;
        EXPECT_NEAR(tone->power_share, 1, 2e-3) << c.f_hz;
        // The remainder folds the difference into -pi to pi, so phases a whole turn apart count as
        // equal.
        EXPECT_NEAR(std::remainder(tone->phase_rad - c.phase_rad, 2 * std::numbers::pi), 0, 1e-3) << c.f_hz;
    }
}

}  // namespace

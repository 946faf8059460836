#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "analysis/tone.h"

namespace {

// The spectrum at any frequency, by blocks of Goertzel's recurrence side by side, is the sum
// written out, in long double, to 1e-10 of its size: for lengths that fill the blocks and
// lengths that leave parts of them, near 0 Hz and near half the rate.
TEST(Spectrum, IsTheSumWrittenOut) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{100}, std::size_t{4096}, std::size_t{16384},
                                     std::size_t{20000}, std::size_t{480000}, std::size_t{480001}}) {
        std::vector<double> u(length);
        for (std::size_t n = 0; n < length; ++n)
            u[n] = std::sin(0.37 * static_cast<double>(n) * static_cast<double>(n) / 1e4) + 0.2;
        for (const double nu : {1e-4, 0.01, 0.123456, 0.4999}) {
            std::complex<long double> expected = 0;
            long double size = 0;
            const long double middle = static_cast<long double>(length / 2);
            for (std::size_t n = 0; n < length; ++n) {
                const long double angle =
                    -2 * std::numbers::pi_v<long double> * nu * (static_cast<long double>(n) - middle);
                expected +=
                    static_cast<long double>(u[n]) * std::complex<long double>(std::cos(angle), std::sin(angle));
                size += std::fabs(static_cast<long double>(u[n]));
            }
            const std::complex<double> got = analysis::spectrum_at(u, nu);
            EXPECT_LT(std::abs(std::complex<long double>(got.real(), got.imag()) - expected) / size, 1e-10)
                << length << " frames at " << nu;
        }
    }
}

// A clean sine's frequency, amplitude and phase, from three periods on.
TEST(ToneFinder, CleanSine) {
    struct Case {
        double rate_hz, f_hz, seconds, amplitude, phase_rad;
    };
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
        const std::optional<analysis::Tone> tone = finder.find(s, c.rate_hz);
        ASSERT_TRUE(tone) << c.f_hz;
        EXPECT_NEAR(tone->cycles_per_frame * c.rate_hz / c.f_hz, 1, 1e-5) << c.f_hz;
        EXPECT_NEAR(tone->amplitude / c.amplitude, 1, 1e-3) << c.f_hz;
        EXPECT_NEAR(tone->power_share, 1, 2e-3) << c.f_hz;
        const double phase = finder.sine_phase(tone->cycles_per_frame);
        EXPECT_NEAR(std::remainder(phase - c.phase_rad, 2 * std::numbers::pi), 0, 1e-3) << c.f_hz;
    }
}

}  // namespace

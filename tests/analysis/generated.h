#pragma once

#include <cstdint>
#include <vector>

#include "analysis/reading.h"

// The sanitizers make a reading about ten times slower: the larger tables read a slice there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Two signals made for a test, with the answer the reading should give.
struct Recipe {
    double rate_hz = 48000;
    double seconds = 1;
    // x = ax (sin(w1 t + x_phase) + harmonics) + x_dc + noise, y likewise at w2 = w1 fy / fx with
    // phase phi + (fy / fx) x_phase, so that phi is y's phase where x's is 0.
    double fx_hz = 440;
    double fy_hz = 440;
    double phi_deg = 0;
    double x_phase_deg = 0;
    double x_amplitude = 0.5;
    double y_amplitude = 0.5;
    double x_dc = 0;
    double y_dc = 0;
    // Each harmonic k = 2, 3, ... at this amplitude relative to its fundamental, at a phase of its own.
    std::vector<double> x_harmonics;
    std::vector<double> y_harmonics;
    // Signal over noise, white and Gaussian, for each channel; none above 200.
    double snr_db = 300;
    std::uint64_t seed = 1;
};

struct Generated {
    std::vector<float> x;
    std::vector<float> y;
    analysis::StereoSamples samples() const { return {x, y}; }
};

Generated generate(const Recipe& recipe);

// A recipe drawn at random from the lab's range: a ratio p:q of coprime terms up to 8, both
// frequencies from 20 Hz to 5 kHz with every harmonic below half the rate, a rate of 8 to 96 kHz,
// 0.5 to 2 s, any phase, levels of -30 to -6 dBFS, up to 10 % distortion in up to four
// harmonics, DC up to 0.2 of full scale and 30 dB of noise; at 1:1 where `unison`. `p` and `q`
// are set to the ratio.
Recipe random_lab_recipe(std::uint64_t seed, int& p, int& q, bool unison = false);

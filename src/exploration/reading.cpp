#include "exploration/reading.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <numeric>

#include "numbers/format_value.h"

namespace gfx {

namespace {

constexpr double kPi = std::numbers::pi;
// Closer than this to a phase at which the curve runs back over itself, it does: the keys' phases
// are exact to a few units of the last place, and a drift passes such a phase in an instant.
constexpr double kOpenToleranceRad = 1e-9;

}  // namespace

Ratio reduced_ratio(int omega1, int omega2) {
    const int g = std::gcd(omega1, omega2);
    return g == 0 ? Ratio{} : Ratio{omega1 / g, omega2 / g};
}

Touches count_touches(int omega1, int omega2, double phase_rad) {
    const Ratio r = reduced_ratio(omega1, omega2);
    // With s = gcd t, x = sin(p s) and y = sin(q s + phi). The curve runs back over itself when
    // reversing time about some s0 gives the same points: p s0 = Pi and q s0 + 2 phi = Pi (mod
    // 2 Pi), that is phi = Pi/2 - (2k + 1) q Pi / (2p) (mod Pi) for some whole k.
    bool open = false;
    for (int k = 0; k < 2 * r.p && !open; ++k) {
        const double at = kPi / 2 - (2.0 * k + 1) * r.q * kPi / (2.0 * r.p);
        open = std::abs(std::remainder(phase_rad - at, kPi)) < kOpenToleranceRad;
    }
    // In one period y reaches its top q times and x its right p times; on an open curve each
    // point inside is passed twice, there and back, and each end once.
    const double share = open ? 0.5 : 1.0;
    return Touches{r.q * share, r.p * share, open};
}

std::string phase_text(const ExplorationState& state) {
    if (!state.phase_exact()) {
        const std::string padded = format_value(static_cast<SINGLE>(state.phase_rad()));
        return padded.substr(padded.find_first_not_of(' '));
    }
    const int steps = state.phase_steps;
    if (steps == 0) return "0";
    const int g = std::gcd(std::abs(steps), kPhaseStepsPerPi);
    const int numerator = std::abs(steps) / g;
    const int denominator = kPhaseStepsPerPi / g;
    std::string text = steps < 0 ? "-" : "";
    if (numerator != 1) text += std::to_string(numerator);
    text += "Pi";
    if (denominator != 1) text += "/" + std::to_string(denominator);
    return text;
}

std::string degrees_text(double radians) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", radians * 180 / kPi);
    // No "-0.0" for a phase a hair below zero.
    return std::string(text) == "-0.0" ? "0.0" : text;
}

}  // namespace gfx

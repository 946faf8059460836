#include "analysis/ratio.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace analysis {

Ratio nearest_ratio(double fx_hz, double fy_hz) {
    Ratio best;
    double best_drift = INFINITY;
    for (int sum = 2; sum <= 2 * kLargestTerm; ++sum) {
        for (int p = std::max(1, sum - kLargestTerm); p <= std::min(kLargestTerm, sum - 1); ++p) {
            const Ratio r{p, sum - p};
            if (std::gcd(r.p, r.q) != 1) continue;
            const double drift = std::fabs(figure_drift_hz(r, fx_hz, fy_hz));
            if (drift < best_drift) {
                best = r;
                best_drift = drift;
            }
        }
    }
    return best;
}

double figure_drift_hz(Ratio ratio, double fx_hz, double fy_hz) { return ratio.p * fy_hz - ratio.q * fx_hz; }

double figure_phase_deg(Ratio ratio, double x_phase_rad, double y_phase_rad) {
    // x = sin(w1 t + a), y = sin(w2 t + b); from t + a / w1 on, y = sin(w2 t + b - (q / p) a).
    const double phi = y_phase_rad - static_cast<double>(ratio.q) / ratio.p * x_phase_rad;
    const double period = 2 * std::numbers::pi / ratio.p;
    double reduced = std::fmod(phi, period);
    if (reduced < 0) reduced += period;
    const double degrees = reduced * 180 / std::numbers::pi;
    // A value a rounding below the period is the period's start.
    return degrees >= 360.0 / ratio.p ? 0 : degrees;
}

}  // namespace analysis

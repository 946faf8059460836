#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "analysis/generated.h"
#include "analysis/signal_reader.h"

namespace {

// The seeded set of the lab's accuracy: each recording a ratio of coprime terms up to 8, 20 Hz to
// 5 kHz with every harmonic below half the rate, 8 to 96 kHz, 0.5 to 2 s, any phase, 30 dB of
// noise, up to 10 % distortion, DC and unequal levels (random_lab_recipe); every fifth at 1:1,
// so that the phase of the ellipse is tried as often as the others. A slice of it under the
// sanitizers.
constexpr int kRecordings = kSanitized ? 200 : 1000;
constexpr std::uint64_t kFirstSeed = 26000;

struct Tally {
    int recordings = 0;
    int ratios_right = 0;
    double worst_frequency = 0;  // relative
    int unisons = 0;
    double worst_unison_phase_deg = 0;
    double worst_other_phase_deg = 0;

    void add(const Tally& t) {
        recordings += t.recordings;
        ratios_right += t.ratios_right;
        worst_frequency = std::max(worst_frequency, t.worst_frequency);
        unisons += t.unisons;
        worst_unison_phase_deg = std::max(worst_unison_phase_deg, t.worst_unison_phase_deg);
        worst_other_phase_deg = std::max(worst_other_phase_deg, t.worst_other_phase_deg);
    }
};

double phase_error_deg(double got, double expected, int p) {
    const double period = 360.0 / p;
    return std::fabs(std::remainder(got - expected, period));
}

void print_row(const char* name, const Tally& t) {
    std::printf("| %s | %d | %.1f %% | %.4f %% | %d: %.3f | %d: %.3f |\n", name, t.recordings,
                100.0 * t.ratios_right / std::max(1, t.recordings), 100 * t.worst_frequency, t.unisons,
                t.worst_unison_phase_deg, t.recordings - t.unisons, t.worst_other_phase_deg);
}

// The ratio right in 99.5 % of the recordings at least; where it is, both frequencies within
// 0.05 % and the phase within 1 degree at 1:1 and 2 degrees at the other ratios, in every one.
// Prints the table of docs/performance.md, by rate and in all.
TEST(LabAccuracy, SeededRecordings) {
    analysis::SignalReader reader;
    std::map<double, Tally> by_rate;
    for (int i = 0; i < kRecordings; ++i) {
        const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(i);
        int p = 0;
        int q = 0;
        const Recipe r = random_lab_recipe(seed, p, q, i % 5 == 0);
        const Generated g = generate(r);
        const analysis::Reading reading = reader.read(g.samples(), r.rate_hz, {0, g.x.size()});
        Tally& t = by_rate[r.rate_hz];
        ++t.recordings;
        if (p == 1 && q == 1) ++t.unisons;
        const bool right = reading.ratio == analysis::Ratio{p, q};
        EXPECT_TRUE(right) << "seed " << seed << ": " << p << ":" << q << " at " << r.fx_hz << " and " << r.fy_hz
                           << " Hz read as " << (reading.ratio ? "another ratio" : "none");
        if (!right) continue;
        ++t.ratios_right;
        const double frequency = std::max(std::fabs(*reading.x.frequency_hz / r.fx_hz - 1),
                                          std::fabs(*reading.y.frequency_hz / r.fy_hz - 1));
        const double phase = phase_error_deg(*reading.phase_deg, r.phi_deg, p);
        EXPECT_LE(frequency, 5e-4) << "seed " << seed;
        EXPECT_LE(phase, p == 1 && q == 1 ? 1.0 : 2.0) << "seed " << seed;
        t.worst_frequency = std::max(t.worst_frequency, frequency);
        double& worst_phase = p == 1 && q == 1 ? t.worst_unison_phase_deg : t.worst_other_phase_deg;
        worst_phase = std::max(worst_phase, phase);
    }
    Tally all;
    std::printf(
        "| Rate | Recordings | Ratio right | Frequency error, largest | 1:1: phase error, largest (deg) "
        "| Other ratios: phase error, largest (deg) |\n|---|---:|---:|---:|---:|---:|\n");
    for (const auto& [rate, t] : by_rate) {
        char name[32];
        std::snprintf(name, sizeof name, "%.4g kHz", rate / 1000);
        print_row(name, t);
        all.add(t);
    }
    print_row("all", all);
    EXPECT_GE(all.ratios_right, 0.995 * kRecordings);
}

}  // namespace

/*
 * Measures how well the signal reader recovers known ratios, frequencies and phases. Each seed
 * gives a recipe, its samples and a reading, which is compared with the recipe and counted in the
 * row of its sample rate. The rows are then added into one total, on which the pass criterion
 * rests and which ends the Markdown table.
 */
#include "analysis/lab_accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "analysis/generated.h"
#include "analysis/signal_reader.h"

namespace {

// Seeds count up from here, so a seed named in a message gives back its recording: 26005 is i = 5,
// a 1:1 one.
constexpr std::uint64_t kFirstSeed = 26000;
constexpr double kMostFrequencyError = 5e-4;
constexpr double kMostUnisonPhaseDeg = 1;
constexpr double kMostOtherPhaseDeg = 2;

// Counts add up but errors keep the larger. rate_hz is left alone, so the total row stays at 0.
void add(AccuracyRow& to, const AccuracyRow& row) {
    to.recordings += row.recordings;
    to.ratios_right += row.ratios_right;
    to.unisons += row.unisons;
    to.worst_frequency = std::max(to.worst_frequency, row.worst_frequency);
    to.worst_unison_phase_deg = std::max(to.worst_unison_phase_deg, row.worst_unison_phase_deg);
    to.worst_other_phase_deg = std::max(to.worst_other_phase_deg, row.worst_other_phase_deg);
}

std::string row_text(const std::string& name, const AccuracyRow& t) {
    char line[160];
    // The max with 1 keeps a row without recordings from dividing by zero.
    std::snprintf(line, sizeof line, "| %s | %d | %.1f %% | %.4f %% | %d: %.3f | %d: %.3f |\n", name.c_str(),
                  t.recordings, 100.0 * t.ratios_right / std::max(1, t.recordings), 100 * t.worst_frequency, t.unisons,
                  t.worst_unison_phase_deg, t.recordings - t.unisons, t.worst_other_phase_deg);
    return line;
}

}  // namespace

Accuracy lab_accuracy(int recordings) {
    analysis::SignalReader reader;
    // Ordered by rate, which puts the rows of the table in ascending order.
    std::map<double, AccuracyRow> by_rate;
    Accuracy accuracy;
    for (int i = 0; i < recordings; ++i) {
        const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(i);
        int p = 0;
        int q = 0;
        const Recipe r = random_lab_recipe(seed, p, q, i % 5 == 0);
        const Generated g = generate(r);
        const analysis::Reading reading = reader.read(g.samples(), r.rate_hz, {0, g.x.size()});
        AccuracyRow& t = by_rate[r.rate_hz];
        t.rate_hz = r.rate_hz;
        ++t.recordings;
        const bool unison = p == 1 && q == 1;
        if (unison) ++t.unisons;
        const std::string name = "seed " + std::to_string(seed) + ", " + std::to_string(p) + ":" + std::to_string(q) +
                                 " at " + std::to_string(r.fx_hz) + " and " + std::to_string(r.fy_hz) + " Hz: ";
        // An empty ratio also compares unequal. Skipping here keeps wrong readings out of the
        // error figures and comes before the frequencies and phase are dereferenced.
        if (reading.ratio != analysis::Ratio{p, q}) {
            accuracy.wrong_ratios.push_back(name + (reading.ratio ? "another ratio" : "no ratio"));
            continue;
        }
        ++t.ratios_right;
        const double frequency = std::max(std::fabs(*reading.x.frequency_hz / r.fx_hz - 1),
                                          std::fabs(*reading.y.frequency_hz / r.fy_hz - 1));
        // The figure repeats every 360 / p degrees, so the difference is taken to the nearest
        // multiple of that. With p = 2, a reading of 134 against 315 differs by -181, which leaves
        // 1 degree.
        const double phase = std::fabs(std::remainder(*reading.phase_deg - r.phi_deg, 360.0 / p));
        // One recording can add two faults, one for frequency and one for phase.
        if (frequency > kMostFrequencyError) accuracy.faults.push_back(name + "a frequency off");
        if (phase > (unison ? kMostUnisonPhaseDeg : kMostOtherPhaseDeg)) {
            accuracy.faults.push_back(name + "the phase off by " + std::to_string(phase) + " degrees");
        }
        t.worst_frequency = std::max(t.worst_frequency, frequency);
        double& worst_phase = unison ? t.worst_unison_phase_deg : t.worst_other_phase_deg;
        worst_phase = std::max(worst_phase, phase);
    }
    for (const auto& [rate, row] : by_rate) {
        accuracy.by_rate.push_back(row);
        add(accuracy.all, row);
    }
    return accuracy;
}

// Of 1000 recordings at least 995 need the right ratio; the others add no faults, as they are
// skipped before the error checks.
bool meets_the_issue(const Accuracy& a) { return a.all.ratios_right >= 0.995 * a.all.recordings && a.faults.empty(); }

std::string accuracy_table(const Accuracy& a) {
    std::string table =
        "| Rate | Recordings | Ratio right | Frequency error, largest | 1:1: phase error, largest (deg) | Other "
        "ratios: phase error, largest (deg) |\n|---|---:|---:|---:|---:|---:|\n";
    for (const AccuracyRow& row : a.by_rate) {
        char name[32];
        std::snprintf(name, sizeof name, "%.4g kHz", row.rate_hz / 1000);
        table += row_text(name, row);
    }
    // The total goes last, under the same columns as the rates.
    return table + row_text("all", a.all);
}

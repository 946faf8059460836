#pragma once

#include <string>
#include <vector>

// The lab's accuracy on its seeded set: each recording a ratio of coprime terms up to 8, 20 Hz to
// 5 kHz with every harmonic below half the rate, 8 to 96 kHz, 0.5 to 2 s, any phase, 30 dB of
// noise, up to 10 % distortion, DC and unequal levels (random_lab_recipe); every fifth at 1:1, so
// that the phase of the ellipse is tried as often as the others. The native tests and the
// page's build of the reading (in WebAssembly, run by node) read it alike.

struct AccuracyRow {
    double rate_hz = 0;  // 0 for the row of all
    int recordings = 0;
    int ratios_right = 0;
    int unisons = 0;
    double worst_frequency = 0;  // relative, where the ratio is right
    double worst_unison_phase_deg = 0;
    double worst_other_phase_deg = 0;
};

struct Accuracy {
    std::vector<AccuracyRow> by_rate;
    AccuracyRow all;
    // Each recording whose ratio is wrong, by its seed (a few are allowed)...
    std::vector<std::string> wrong_ratios;
    // ... and each whose ratio is right but whose frequencies are off by more than 0.05 % or its
    // phase by more than 1 degree at 1:1 and 2 degrees at the other ratios (none is).
    std::vector<std::string> faults;
};

Accuracy lab_accuracy(int recordings);

// The ratio right in 99.5 % of the recordings at least, and the frequencies and phases within
// their bounds in every one whose ratio is right.
bool meets_the_issue(const Accuracy& accuracy);

// The table of docs/performance.md, in Markdown.
std::string accuracy_table(const Accuracy& accuracy);

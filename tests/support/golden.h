#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "draw/framebuffer.h"

// Compares the screen with the reference PNG tests/golden/<name>.png, pixel for pixel.
// On a mismatch it writes <name>-ACTUAL.png beside the reference and names the first differing
// pixel; a missing reference is written as a candidate and still fails until a person has
// looked at it and committed it. With CURVISCA_UPDATE_GOLDEN=1 in the environment every
// reference is rewritten from the screen (scripts/update-golden).
// Returns an empty string when the screen matches, else what is wrong.
std::string compare_with_golden(const gfx::Framebuffer& fb, const std::string& name);

// One line of tests/golden/screens.txt, the table of reference screens that scripts/screenshots
// reads too.
struct GoldenScreen {
    std::string name;
    std::string keys;
    // The screen's name in docs/screens, or empty when the README does not show it.
    std::string readme;
    // The recording of tests/golden the run shows (--input), or empty.
    std::string input;
    // The run's other options (--quiz --seed 7), or none.
    std::vector<std::string> options;

    // The options of its headless run.
    std::vector<std::string> args() const;
};

// How a failing test names its screen.
void PrintTo(const GoldenScreen& screen, std::ostream* out);

// The table's lines in order. Throws std::runtime_error, naming the line, for one that is not
// NAME|KEYS|README, NAME|KEYS|README|INPUT or NAME|KEYS|README|INPUT|OPTIONS (separated by spaces).
std::vector<GoldenScreen> golden_screens();

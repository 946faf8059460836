#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "curves/figure.h"

namespace sheets {

// The sheets' rows and columns: ratios of angular frequencies and phases of the vertical
// oscillation, with their labels as the menu writes them.

inline constexpr int kMaxOmega = 16;
// Rows and columns a table holds at most.
inline constexpr int kMaxRatios = 8;
inline constexpr int kMaxPhases = 8;

struct Ratio {
    int omega_x = 1;
    int omega_y = 1;
};

// "A:B" or "A/B" of whole numbers from 1 to kMaxOmega.
std::optional<Ratio> parse_ratio(std::string_view text);
// The ratio in lowest terms, a whole number where it is one: "3/4", "1", "2".
std::string ratio_label(Ratio ratio);
// "Omega1/Omega2 = 3/4", as the menu writes its presets.
std::string ratio_text(Ratio ratio);

struct Phase {
    double radians = 0;
    // "-Pi/4", "3Pi/8" for a multiple of pi, "0.300" for a number (three decimals, as the panel).
    std::string label;
    // The menu's key for this phase, when it is one of its four: 'A' to 'D'.
    std::optional<char> menu_key;
};

// A phase in radians from -2 pi to 2 pi: a number ("0.3", "-1") or a multiple of pi ("pi",
// "-pi/4", "3pi/8", "3*pi/8"; "pi" in any case).
std::optional<Phase> parse_phase(std::string_view text);
// The phase of the menu's key ('A' to 'D').
Phase menu_phase(char key);
// "C = -Pi/4" for a phase of the menu, else its label.
std::string phase_text(const Phase& phase);

curves::ClosedFigure figure_of(Ratio ratio, const Phase& phase);

}  // namespace sheets

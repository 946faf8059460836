#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheets/labels.h"

namespace sheets {

// One of the 28 cases the menu draws: the preset of key `preset` (1 to 7) with the phase of key
// `phase` ('A' to 'D').
struct MenuCase {
    int preset = 1;
    char phase = 'A';
    bool operator==(const MenuCase&) const = default;
};

inline constexpr int kMenuCases = 28;

// The 28 in the menu's order: 1A, 1B, 1C, 1D, 2A, ...
std::vector<MenuCase> menu_cases();

Ratio ratio_of(const MenuCase& c);
curves::ClosedFigure figure_of(const MenuCase& c);

// `count` (1 to 28) of the 28 cases, as seed `seed` shuffles them: the same seed gives the same
// cases in the same order on every machine and in every build (the program's and the browser
// page's), since the shuffle is ours and not the library's.
std::vector<MenuCase> seeded_round(std::uint32_t seed, int count);

// A seed of a round that none was given for, new each time: from 1 to 99999, short enough to be
// typed again from where it is shown.
std::uint32_t new_seed();

// The cases of the 28 whose figure is the same set of points as that of `c`, `c` among them,
// in the menu's order: every answer that draws the figure. Found by comparing the curves.
std::vector<MenuCase> answers_drawing(const MenuCase& c);

}  // namespace sheets

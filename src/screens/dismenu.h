#pragma once

#include <array>
#include <numbers>

#include "figure/casi.h"
#include "screens/messaggio.h"

// The vertical phase that each of A, B, C and D gives the current case, as a multiple of pi:
// 0, -1/2, -1/4, -1/8.
struct MenuPhase {
    char key;
    int pi_numerator;
    int pi_denominator;
};
inline constexpr std::array<MenuPhase, 4> kMenuPhases{{{'A', 0, 1}, {'B', -1, 2}, {'C', -1, 4}, {'D', -1, 8}}};

// The phase as the case stores it: rounded once, from extended precision, to the float.
constexpr SINGLE stored_phase(const MenuPhase& phase) {
    return static_cast<SINGLE>(std::numbers::pi_v<long double> * phase.pi_numerator / phase.pi_denominator);
}

// The menu: draws the commands in the menu window, waits for one key of C1 and carries it out:
// 1-7 choose a preset case, A-D set the vertical phase of the current case to 0, -pi/2, -pi/4,
// -pi/8, P switches CLEAR, I runs the data-entry screen, F sets MESSAGGIO to USCITA, S and the
// extended keys let through do nothing. Small letters act as capitals. Then the panel is
// redrawn, after every command, and the parameter window is left as the viewport.
void DISMENU(MSG& MESSAGGIO);

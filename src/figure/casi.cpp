#include "figure/casi.h"

#include <cmath>

SISTEMA TABCASI[MAXCASI + 1];
std::int16_t CASONUM = 1;
SINGLE ZOOM = 0;

void ASSEGNA() {
    // Amplitude, phase and frequency of each oscillation; the ratios 1, 1/2, 1/3, 2/3, 3/4,
    // 2/5, 3/5 of the menu, and the user case empty until it is typed in.
    constexpr SISTEMA PRESETS[MAXCASI] = {
        {{1, 0, 1}, {1, 0, 1}}, {{1, 0, 1}, {1, 0, 2}}, {{1, 0, 1}, {1, 0, 3}}, {{1, 0, 2}, {1, 0, 3}},
        {{1, 0, 3}, {1, 0, 4}}, {{1, 0, 2}, {1, 0, 5}}, {{1, 0, 3}, {1, 0, 5}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (int caso = 1; caso <= MAXCASI; ++caso) TABCASI[caso] = PRESETS[caso - 1];
}

SINGLE REGOLAZOOM(const SISTEMA& CASO) {
    const double divisore = CASO.SENO1.A > CASO.SENO2.A ? CASO.SENO1.A : CASO.SENO2.A;
    if (divisore != 0) return static_cast<SINGLE>(140.0 / divisore);
    // 140 / 0 has no value: scale the larger magnitude to 140 pixels instead, and keep the
    // presets' scale when there is nothing to draw at all.
    const double maggiore = std::fmax(std::fabs(CASO.SENO1.A), std::fabs(CASO.SENO2.A));
    return maggiore != 0 ? static_cast<SINGLE>(140.0 / maggiore) : SINGLE{140};
}

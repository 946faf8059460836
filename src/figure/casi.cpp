#include "figure/casi.h"

#include <cmath>

SISTEMA TABCASI[MAXCASI + 1];
std::int16_t CASONUM = 1;
SINGLE ZOOM = 0;

void ASSEGNA() {
    for (int case_number = 1; case_number <= MAXCASI; ++case_number)
        TABCASI[case_number] = kPresetCases[case_number - 1];
}

SINGLE zoom_for(const SISTEMA& oscillations) {
    const double divisor = oscillations.SENO1.A > oscillations.SENO2.A ? oscillations.SENO1.A : oscillations.SENO2.A;
    if (divisor != 0) return static_cast<SINGLE>(140.0 / divisor);
    // 140 / 0 has no value: scale the larger magnitude to 140 pixels instead, and keep the
    // presets' scale when there is nothing to draw at all.
    const double larger = std::fmax(std::fabs(oscillations.SENO1.A), std::fabs(oscillations.SENO2.A));
    return larger != 0 ? static_cast<SINGLE>(140.0 / larger) : SINGLE{140};
}

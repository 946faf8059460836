#pragma once

#include <cstdint>

// Every stored amplitude, phase, frequency, time and scale is a 32-bit float; arithmetic
// between two stores is done in double.
using SINGLE = float;

// s(t) = A * sin(OMEGA * t + FI)
struct SINUS {
    SINGLE A = 0;
    SINGLE FI = 0;
    SINGLE OMEGA = 0;
};

// SENO1 moves the point to the right, SENO2 upwards on the screen.
struct SISTEMA {
    SINUS SENO1;
    SINUS SENO2;
};

constexpr int MAXCASI = 8;

// Amplitude, phase and frequency of each oscillation of the presets 1 to 7: the ratios 1, 1/2,
// 1/3, 2/3, 3/4, 2/5, 3/5 of the menu; and the user case, empty until it is typed in.
inline constexpr SISTEMA kPresetCases[MAXCASI] = {
    {{1, 0, 1}, {1, 0, 1}}, {{1, 0, 1}, {1, 0, 2}}, {{1, 0, 1}, {1, 0, 3}}, {{1, 0, 2}, {1, 0, 3}},
    {{1, 0, 3}, {1, 0, 4}}, {{1, 0, 2}, {1, 0, 5}}, {{1, 0, 3}, {1, 0, 5}}, {{0, 0, 0}, {0, 0, 0}},
};

// Indexed 1 to MAXCASI; element 0 is never used. Cases 1-7 are the presets, 8 the user case.
extern SISTEMA TABCASI[MAXCASI + 1];
extern std::int16_t CASONUM;
// Pixels per unit of amplitude for the current case; computed at the start of every pass.
extern SINGLE ZOOM;

// Writes the seven presets and the empty user case of kPresetCases.
void ASSEGNA();

// The scale of a case: 140 pixels for the larger amplitude, compared with their signs.
SINGLE zoom_for(const SISTEMA& oscillations);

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

// Indexed 1 to MAXCASI; element 0 is never used. Cases 1-7 are the presets, 8 the user case.
extern SISTEMA TABCASI[MAXCASI + 1];
extern std::int16_t CASONUM;
// Pixels per unit of amplitude for the current case; computed at the start of every pass.
extern SINGLE ZOOM;

// Writes the seven presets and the empty user case.
void ASSEGNA();

// The scale of a case: 140 pixels for the larger amplitude, compared with their signs.
SINGLE zoom_for(const SISTEMA& oscillations);

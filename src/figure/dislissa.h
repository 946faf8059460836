#pragma once

#include "figure/casi.h"
#include "window/window.h"

// The time step of a drawing: one point per step.
constexpr double PASSO = 1.0 / 300.0;

// The offsets of the point of oscillations at time T with the scale scale, in pixels from the plot
// window's centre, X to the right and Y upwards: A * scale * sin(OMEGA * T + FI) of SENO1 and
// SENO2, rounded to the nearest pixel, ties to even, and saturated to the signed 32-bit
// range; a NaN offset is 0.
CRET point_offsets(const SISTEMA& oscillations, SINGLE scale, SINGLE T);

// The offsets of point_offsets before they are rounded, for drawing the figure again at any size.
struct ExactOffsets {
    double x = 0;
    double y = 0;
};
ExactOffsets exact_offsets(const SISTEMA& oscillations, SINGLE scale, SINGLE T);

// One step of a drawing's time: T := T + PASSO, the sum stored as SINGLE. Whether a pass
// follows at the new time: not once T reaches ESTREMO, nor once adding PASSO no longer changes
// T (from 65536 on), since T would then never reach ESTREMO.
bool advance_time(SINGLE& T, SINGLE ESTREMO);

// The number of passes of a drawing up to ESTREMO: one at each time 0, PASSO, 2 PASSO, ...
// as advance_time steps them, the last at the first time that reaches ESTREMO or that adding
// PASSO no longer changes.
long long pass_count(SINGLE ESTREMO);

// Draws TABCASI[CASONUM] with the scale ZOOM in the plot window VETTFIN[1], which the caller
// has made the current viewport: one point per pass in the window's colour up to the closing
// time, with a marker circle on each axis at the point's two offsets, and the white axes at
// the end. A case without a closing time draws only the words "Figura non disegnabile" in the
// window's centre. The drawing has pass_count(closing time) passes, which gfx::figure_begin
// announces and gfx::figure_pass paces. Leaves colour 15 current.
void DISLISSA();

// Draws `oscillations` with the scale `scale` as DISLISSA draws the current case: for a screen
// of ours that shows a figure of its own and leaves the program's case as it is.
void draw_figure(const SISTEMA& oscillations, SINGLE scale);

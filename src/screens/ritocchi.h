#pragma once

#include <string>

#include "figure/casi.h"
#include "window/window.h"

// Gets the screen ready for the next drawing. With CLEAR the plot window is wiped and given its
// frame and its two axes again; otherwise it is left as it is. Then the parameter window is
// redrawn with the six values of TABCASI[CASONUM]. Leaves the parameter window as the viewport,
// colour 14 and the small font at size 5.
void RITOCCHI();

// The plot window wiped and given its frame and its two axes again, as RITOCCHI does with CLEAR;
// leaves it as the viewport.
void wipe_plot_window();

// One line of the parameter panel at Y of the parameter window: the heading, then each label of
// the oscillation joined with its value text.
void draw_panel_row(int Y, const std::string& heading, const SINUS& SENO);
// Its two halves: the heading, and the labelled values from x = 170 on.
void draw_panel_heading(int Y, const std::string& heading);
void draw_panel_values(int Y, const SINUS& SENO);
constexpr int kPanelValuesX = 170;

// Frames the current viewport, which is FINESTRA, along its edges in the current colour: the
// frame that CLEARVIEWPORT took away.
void frame_viewport(const WINDAT& FINESTRA);

#pragma once

// Opens the screen for good on the current device as the program starts: measures it into
// STANDARDSCREEN with the fonts loaded, opens it, lays out the three screen windows and fills
// the case table with the presets. Draws nothing. The program, the tests, the benchmarks and
// the icon tool all start here.
void open_screen();

// Lays out the three screen windows of VETTFIN, drawing nothing.
void lay_out_windows();

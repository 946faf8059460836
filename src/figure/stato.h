#pragma once

#include "window/window.h"

// The program's shared switches and windows: set by the screens, read by the plotter too.

// True: the plot window is wiped before each drawing.
extern bool CLEAR;

// 1: the plot window on the right; 2: the menu window on the left; 3: the parameter window
// along the bottom. Element 0 is never used.
extern WINDAT VETTFIN[4];

#pragma once

#include <cstdint>

#include "window/window.h"

// The state of the loop that alternates between the menu and the drawing.
enum class MSG : std::uint8_t { LISSAJOUS = 0, MENU = 1, USCITA = 2 };

// True: the plot window is wiped before each drawing.
extern bool CLEAR;

// 1: the plot window on the right; 2: the menu window on the left; 3: the parameter window
// along the bottom. Element 0 is never used.
extern WINDAT VETTFIN[4];

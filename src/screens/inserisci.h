#pragma once

#include <cstdint>
#include <string>

#include "figure/casi.h"

// One numeric field of the data-entry screen, drawn in the menu window, which is the viewport:
// the label PRINT at (15, Y), the echo of the typed text 5 pixels after it, and "Sei Sicuro ?"
// below. The text ends with Enter and holds at most 255 characters; S or s accepts it when it
// reads as a number, N or n or an unreadable text starts a new attempt over the old one. On
// acceptance the prompt is erased, the menu window is framed again and stays the viewport, and
// the value is returned.
SINGLE INSERISCI(std::int16_t Y, std::string PRINT);

// The data-entry screen: makes case 8 current, clears the menu window for the heading and fills
// the six fields of TABCASI[8] one after the other, each stored as soon as it is accepted.
void data_entry();

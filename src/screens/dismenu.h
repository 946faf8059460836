#pragma once

#include "screens/messaggio.h"

// The menu: draws the commands in the menu window, waits for one key of C1 and carries it out:
// 1-7 choose a preset case, A-D set the vertical phase of the current case to 0, -pi/2, -pi/4,
// -pi/8, P switches CLEAR, I runs the data-entry screen, F sets MESSAGGIO to USCITA, S and the
// extended keys let through do nothing. Small letters act as capitals. Then the panel is
// redrawn, after every command, and the parameter window is left as the viewport.
void DISMENU(MSG& MESSAGGIO);

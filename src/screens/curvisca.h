#pragma once

#include "screens/messaggio.h"

// The program: start-up, title screen, welcome, the state loop, and back to text mode.
void CURVISCA();

// The state loop: menu and drawing alternate, starting from MESSAGGIO, until the exit command.
void DISEGNA(MSG MESSAGGIO);

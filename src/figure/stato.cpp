/*
 * Holds the wipe switch, initially on, and the shared window table.
 */
#include "figure/stato.h"

bool CLEAR = true;
WINDAT VETTFIN[4];

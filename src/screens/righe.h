#pragma once

#include <span>

// One text of a screen at its place. With STILE the text style and colour are set before it;
// without, it keeps those of the row before.
struct RIGATESTO {
    bool STILE;
    int FONT;
    int SIZE;
    int COLORE;
    int X;
    int Y;
    const char* TESTO;
};

// Draws the rows in order, in the current viewport.
void SCRIVIRIGHE(std::span<const RIGATESTO> RIGHE);

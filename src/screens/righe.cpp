/*
 * Draws a list of texts; a first row without STILE takes the caller's style and colour.
 */
#include "screens/righe.h"

#include "surface/grafica.h"

void SCRIVIRIGHE(std::span<const RIGATESTO> RIGHE) {
    for (const RIGATESTO& R : RIGHE) {
        if (R.STILE) {
            SETTEXTSTYLE(R.FONT, HORIZDIR, R.SIZE);
            SETCOLOR(R.COLORE);
        }
        OUTTEXTXY(R.X, R.Y, R.TESTO);
    }
}

#include "screens/ritocchi.h"

#include <cstdint>
#include <string>

#include "figure/casi.h"
#include "figure/stato.h"
#include "screens/valore.h"
#include "surface/grafica.h"
#include "window/controllo.h"

namespace {

// One line of the panel: the heading, then each label joined with its value text.
void RIGA(int Y, const std::string& TITOLO, const SINUS& SENO) {
    SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 1);
    SETCOLOR(2);
    OUTTEXTXY(15, Y, TITOLO);
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    SETCOLOR(14);
    OUTTEXTXY(170, Y, "Ampiezza : " + TESTOVALORE(SENO.A));
    OUTTEXTXY(320, Y, "Sfasam. : " + TESTOVALORE(SENO.FI));
    OUTTEXTXY(480, Y, "Omega : " + TESTOVALORE(SENO.OMEGA));
}

}  // namespace

void RIQUADRO(const WINDAT& FINESTRA) {
    const std::int64_t W = std::int64_t{FINESTRA.BASSODES.X} - FINESTRA.ALTOSIN.X;
    const std::int64_t H = std::int64_t{FINESTRA.BASSODES.Y} - FINESTRA.ALTOSIN.Y;
    RECTANGLE(0, 0, CONTROLLAINTEGER(W, "width of RIQUADRO"), CONTROLLAINTEGER(H, "height of RIQUADRO"));
}

void RITOCCHI() {
    if (CLEAR) {
        RESETVIEW();
        SETV(VETTFIN[1]);
        CLEARVIEWPORT();
        RIQUADRO(VETTFIN[1]);
        // The axes run past the window's right and bottom edges, where clipping ends them on the frame.
        SETCOLOR(15);
        LINE(0, ZEROY(VETTFIN[1]), GETMAXX(), ZEROY(VETTFIN[1]));
        LINE(ZEROX(VETTFIN[1]), 0, ZEROX(VETTFIN[1]), GETMAXY());
    }
    RESETVIEW();
    SETV(VETTFIN[3]);
    CLEARVIEWPORT();
    SETCOLOR(VETTFIN[3].COLORE);
    RIQUADRO(VETTFIN[3]);
    const SISTEMA& CASO = TABCASI[CASONUM];
    RIGA(20, "Parametri della X: ", CASO.SENO1);
    RIGA(50, "Parametri della Y: ", CASO.SENO2);
}

/*
 * Keeps rectangular screen windows as plain records and applies them to the surface. A window gets
 * its corners from SETWINCOORD, its colour and clipping from MODIFCOLOR and CLIPON, and takes
 * effect in SETV. INIT has to run before RESETVIEW, which applies the bounds INIT stored in
 * STANDARDSCREEN.
 */
#include "window/window.h"

#include <cmath>
#include <cstdlib>

#include "surface/grafica.h"
#include "window/controllo.h"

WINDAT STANDARDSCREEN;
std::int16_t GR = 0;
std::int16_t GM = 0;

double SENO(double X) { return std::sin(X); }

// All four corners pass their range checks before anything is drawn. The frame comes before
// SETVIEWPORT because both take the same coordinates, which the new viewport would shift.
void SETV(WINDAT FINESTRA) {
    SETCOLOR(check_range(FINESTRA.COLORE, 0, 65535, "COLORE of SETV"));
    const int x1 = check_integer(FINESTRA.ALTOSIN.X, "ALTOSIN.X of SETV");
    const int y1 = check_integer(FINESTRA.ALTOSIN.Y, "ALTOSIN.Y of SETV");
    const int x2 = check_integer(FINESTRA.BASSODES.X, "BASSODES.X of SETV");
    const int y2 = check_integer(FINESTRA.BASSODES.Y, "BASSODES.Y of SETV");
    RECTANGLE(x1, y1, x2, y2);
    SETVIEWPORT(x1, y1, x2, y2, FINESTRA.CLIPPING);
}

// ZERO is half the size, not a screen position: X from 100 to 300 gives 100. Even -32768 to 32767
// gives 32767, which ZEROX can return.
void SETWINCOORD(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, WINDAT& FINESTRA) {
    FINESTRA.ALTOSIN = CRET{X1, Y1};
    FINESTRA.BASSODES = CRET{X2, Y2};
    FINESTRA.ZERO =
        CRET{(FINESTRA.BASSODES.X - FINESTRA.ALTOSIN.X) / 2, (FINESTRA.BASSODES.Y - FINESTRA.ALTOSIN.Y) / 2};
}

std::int16_t ZEROX(WINDAT FINESTRA) { return check_integer(FINESTRA.ZERO.X, "ZERO.X of ZEROX"); }

std::int16_t ZEROY(WINDAT FINESTRA) { return check_integer(FINESTRA.ZERO.Y, "ZERO.Y of ZEROY"); }

void MODIFCOLOR(std::int16_t COL, WINDAT& FINESTRA) { FINESTRA.COLORE = COL; }

void CLIPON(WINDAT& FINESTRA) { FINESTRA.CLIPPING = true; }

void INIT() {
    GR = DETECT;
    INITGRAPH(GR, GM, graphics_driver_dir());
    STANDARDSCREEN.ALTOSIN = CRET{0, 0};
    // GETMAXX and GETMAXY are read while the surface is open, so this stays before CLOSEGRAPH.
    STANDARDSCREEN.BASSODES = CRET{GETMAXX(), GETMAXY()};
    STANDARDSCREEN.ZERO = CRET{0, 0};
    STANDARDSCREEN.TITOLO.clear();
    STANDARDSCREEN.COLORE = 2;
    STANDARDSCREEN.CLIPPING = true;
    CLOSEGRAPH();
    RESTORECRTMODE();
}

void RESETVIEW() {
    SETVIEWPORT(check_integer(STANDARDSCREEN.ALTOSIN.X, "ALTOSIN.X of RESETVIEW"),
                check_integer(STANDARDSCREEN.ALTOSIN.Y, "ALTOSIN.Y of RESETVIEW"),
                check_integer(STANDARDSCREEN.BASSODES.X, "BASSODES.X of RESETVIEW"),
                check_integer(STANDARDSCREEN.BASSODES.Y, "BASSODES.Y of RESETVIEW"), STANDARDSCREEN.CLIPPING);
}

// A variable set to an empty string counts as unset.
std::string graphics_driver_dir() {
    const char* dir = std::getenv("CURVISCA_FONT_DIR");
    return dir != nullptr && *dir != '\0' ? dir : CURVISCA_FONT_DIR_DEFAULT;
}

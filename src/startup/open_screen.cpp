/*
 * Opens the graphics screen and divides it into a left, a right and a bottom window.
 */
#include "startup/open_screen.h"

#include "figure/casi.h"
#include "figure/stato.h"
#include "surface/grafica.h"
#include "window/window.h"

void lay_out_windows() {
    // GETMAXX() is 639, so this window takes the columns right of the one ending at 199.
    SETWINCOORD(200, 1, static_cast<std::int16_t>(GETMAXX() - 1), 400, VETTFIN[1]);
    MODIFCOLOR(11, VETTFIN[1]);
    CLIPON(VETTFIN[1]);
    SETWINCOORD(1, 1, 199, 400, VETTFIN[2]);
    MODIFCOLOR(14, VETTFIN[2]);
    CLIPON(VETTFIN[2]);
    SETWINCOORD(1, 401, 638, 478, VETTFIN[3]);
    MODIFCOLOR(1, VETTFIN[3]);
    CLIPON(VETTFIN[3]);
}

void open_screen() {
    INIT();
    INITGRAPH(GR, GM, "");
    lay_out_windows();
    ASSEGNA();
}

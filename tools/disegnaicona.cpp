/*
 * Draws the icon with the program's own plotter; the surface must be open before SETV, which
 * already draws the window's frame on it.
 */
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "icona.h"
#include "screens/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

void DISEGNAICONA() {
    gfx::use_device(nullptr);
    open_screen();
    SETWINCOORD(AREAICONA.x1, AREAICONA.y1, AREAICONA.x2, AREAICONA.y2, VETTFIN[1]);
    MODIFCOLOR(COLOREICONA, VETTFIN[1]);
    CLIPON(VETTFIN[1]);
    RESETVIEW();
    SETV(VETTFIN[1]);
    CASONUM = CASOICONA;
    ZOOM = SCALAICONA;
    DISLISSA();
}

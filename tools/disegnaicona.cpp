#include "figure/dislissa.h"
#include "figure/stato.h"
#include "icona.h"
#include "surface/grafica.h"
#include "window/window.h"

void DISEGNAICONA(IconSize size) {
    const gfx::Rect area = icon_area(size);
    gfx::use_device(nullptr);
    INIT();
    INITGRAPH(GR, GM, "");
    SETWINCOORD(area.x1, area.y1, area.x2, area.y2, VETTFIN[1]);
    MODIFCOLOR(COLOREICONA, VETTFIN[1]);
    CLIPON(VETTFIN[1]);
    RESETVIEW();
    SETV(VETTFIN[1]);
    ASSEGNA();
    CASONUM = CASOICONA;
    ZOOM = size.reach_px;
    DISLISSA();
}

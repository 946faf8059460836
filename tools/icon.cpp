#include "icon.h"

#include "figure/dislissa.h"
#include "figure/stato.h"
#include "screens/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

void draw_icon(IconSize size) {
    const gfx::Rect area = icon_area(size);
    gfx::use_device(nullptr);
    open_screen();
    SETWINCOORD(area.x1, area.y1, area.x2, area.y2, VETTFIN[1]);
    MODIFCOLOR(kIconColour, VETTFIN[1]);
    CLIPON(VETTFIN[1]);
    RESETVIEW();
    SETV(VETTFIN[1]);
    CASONUM = kIconCase;
    ZOOM = size.reach_px;
    DISLISSA();
}

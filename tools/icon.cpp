#include "icon.h"

#include "figure/dislissa.h"
#include "figure/stato.h"
#include "startup/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

void draw_icon(IconSize size) {
    const gfx::Rect area = icon_area(size);
    gfx::use_device(nullptr);
    open_screen();
    // An icon is at most 256 pixels a side: its corners fit the window layer's 16 bits.
    const auto coordinate = [](int v) { return static_cast<std::int16_t>(v); };
    SETWINCOORD(coordinate(area.x1), coordinate(area.y1), coordinate(area.x2), coordinate(area.y2), VETTFIN[1]);
    MODIFCOLOR(kIconColour, VETTFIN[1]);
    CLIPON(VETTFIN[1]);
    RESETVIEW();
    SETV(VETTFIN[1]);
    CASONUM = kIconCase;
    ZOOM = size.reach_px;
    DISLISSA();
}

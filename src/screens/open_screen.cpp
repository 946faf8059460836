/*
 * Brings the graphics up before the windows are laid out and ASSEGNA runs.
 */
#include "screens/open_screen.h"

#include "figure/casi.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "window/window.h"

void open_screen() {
    INIT();
    INITGRAPH(GR, GM, "");
    lay_out_windows();
    ASSEGNA();
}

#pragma once

#include <cstdint>

#include "figure/casi.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "startup/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

// The screen opened on the default device as the program opens it, with the preset `number`
// current and the plot window the viewport, as the state loop leaves them before a drawing.
inline void open_on_preset(std::int16_t number) {
    gfx::use_device(nullptr);
    open_screen();
    CASONUM = number;
    ZOOM = zoom_for(TABCASI[CASONUM]);
    RESETVIEW();
    SETV(VETTFIN[1]);
}

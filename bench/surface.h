#pragma once

#include <memory>

#include "figure/casi.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "window/window.h"

// Opens the surface for good on `device` (none: the default device) as the program does, with
// the fonts loaded, the three windows laid out and the presets in the case table.
inline void open_surface(std::unique_ptr<gfx::Device> device) {
    gfx::use_device(std::move(device));
    INIT();
    INITGRAPH(GR, GM, "");
    FINESTRE();
    ASSEGNA();
}

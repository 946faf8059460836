#pragma once

#include <memory>

#include "gfx/device.h"
#include "gfx/framebuffer.h"
#include "gfx/keyboard.h"
#include "gfx/text.h"

namespace gfx {

// What the surface and the keyboard share for the whole run: the screen, the type-ahead
// buffer, the fonts and the device that shows them.
struct Platform {
    Framebuffer fb;
    KeyQueue keys;
    FontSet fonts;
    std::unique_ptr<Device> dev;
};

Platform& platform();

}  // namespace gfx

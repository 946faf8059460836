#pragma once

#include <bitset>
#include <memory>

#include "draw/framebuffer.h"
#include "platform/device.h"
#include "platform/key_queue.h"
#include "surface/font_files.h"
#include "surface/scene_record.h"

namespace gfx {

// What the surface and the keyboard share for the whole run: the screen, the type-ahead
// buffer, the fonts and the device that shows them.
struct SurfaceState {
    Framebuffer fb;
    KeyQueue keys;
    FontSet fonts;
    std::unique_ptr<Device> dev;
    // The keys the device was last told the program lets through.
    std::bitset<256> plain_wanted;
    std::bitset<256> extended_wanted;
    // What the screen drew, kept only for a vector picture of it (keep_scene_record).
    std::unique_ptr<SceneRecord> scene;
};

SurfaceState& surface_state();

}  // namespace gfx

#pragma once

#include <memory>
#include <string>

#include "gfx/device.h"

namespace gfx {

struct WindowOptions {
    // The window's size in whole multiples of 640 x 480, at most 16; 0: the largest that fits the display.
    int scale = 0;
    bool fullscreen = false;
    // 1: a preset figure takes about 2 seconds, 2 twice as fast...; 0: as fast as the machine goes.
    double speed = 1.0;
    // Where the session is recorded as an animated GIF, frame for frame as the window shows it; empty: not recorded.
    std::string record;
};

// The window device lives in a module of its own, curvisca-window.so, loaded only when a window
// is wanted: SDL and the libraries it brings cost more to load than a whole headless run. The
// module is looked for beside the program and then in the installed library folder. When it
// cannot be loaded: nullptr, after one line on stderr.
std::unique_ptr<Device> load_window_device(const WindowOptions& options);

}  // namespace gfx

#pragma once

#include <chrono>

namespace gfx {

// What the display offers the window: its usable part (without panels and docks), 0 x 0 when
// unknown, and the time between two of its refreshes.
struct Display {
    int usable_width_px = 0;
    int usable_height_px = 0;
    std::chrono::steady_clock::duration refresh{};
};

// Starts SDL's events and video on a real display (without one SDL would draw into memory, in a
// window nobody sees), the signals of the session set around it (window_signals.h). When no
// display can be had, one line on stderr names the display tried, and the program ends with 1.
Display seek_display();

}  // namespace gfx

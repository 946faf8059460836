#pragma once

#include <cstdint>

#include "draw/framebuffer.h"

namespace gfx {

// A rectangle of window pixels: its upper-left corner and its size, empty when either is 0.
struct WindowArea {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;

    bool empty() const { return width_px <= 0 || height_px <= 0; }
};

// How the 640 x 480 screen sits in a window: scaled by the largest whole factor that fits, at
// least 1, so that pixels stay square and sharp, and centred, the rest black. In a window
// smaller than the screen the offsets are negative and its middle shows.
struct Scaling {
    int factor = 1;
    int left_px = 0;
    int top_px = 0;

    // The screen column or row a window column or row shows, or -1 in the black border.
    int screen_x(int window_x) const { return screen_coordinate(window_x - left_px, kWidthPx); }
    int screen_y(int window_y) const { return screen_coordinate(window_y - top_px, kHeightPx); }

private:
    int screen_coordinate(int from_origin_px, int size) const {
        return from_origin_px < 0 || from_origin_px >= size * factor ? -1 : from_origin_px / factor;
    }
};

Scaling scaling_for(int window_width_px, int window_height_px);

// The window pixels that show the screen rectangle `area`, cut to the window.
WindowArea window_area(const Scaling& scaling, const Rect& area, int window_width_px, int window_height_px);

// The smallest rectangle holding every pixel in which two screens differ; empty when they agree.
Rect changed_area(const std::uint8_t* before, const std::uint8_t* after);

}  // namespace gfx

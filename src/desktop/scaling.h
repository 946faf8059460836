#pragma once

#include "draw/framebuffer.h"

namespace gfx {

// How the 640 x 480 screen sits in a window: scaled by the largest whole factor that fits, so
// that pixels stay square and sharp, and centred, the rest black. In a window smaller than the
// screen (a display under 640 x 480) the whole screen is shrunk to fit, its proportions kept,
// nearest neighbour.
struct Scaling {
    int shown_width_px = kWidthPx;
    int shown_height_px = kHeightPx;
    int left_px = 0;
    int top_px = 0;

    // The screen column or row a window column or row shows, or -1 in the black border.
    int screen_x(int window_x) const { return screen_coordinate(window_x - left_px, shown_width_px, kWidthPx); }
    int screen_y(int window_y) const { return screen_coordinate(window_y - top_px, shown_height_px, kHeightPx); }

private:
    static int screen_coordinate(int from_origin_px, int shown_px, int size) {
        if (from_origin_px < 0 || from_origin_px >= shown_px) return -1;
        return static_cast<int>(static_cast<long long>(from_origin_px) * size / shown_px);
    }
};

Scaling scaling_for(int window_width_px, int window_height_px);

// The largest whole factor at which the screen fits into the given room, at least 1.
int fitting_factor(int width_px, int height_px);

// The window's size when it opens, in whole multiples of the screen.
struct OpeningScale {
    int factor = 1;
    // The factor asked for, when it was lowered to `factor` to fit the display; else 0.
    int lowered_from = 0;
};

// The window's scale on a display whose usable part (without panels and docks) is
// `usable_width_px` x `usable_height_px`, 0 x 0 when unknown. Asked 0: the largest whole factor
// that leaves a tenth of the usable display free, at least 1. Asked a factor (above 16 counts as
// 16, already beyond any display): that one, lowered to the largest at which the window fits the
// usable display at all; on an unknown display, as asked.
OpeningScale opening_scale(int asked, int usable_width_px, int usable_height_px);

// The window pixels that show the screen rectangle `area`, cut to the window.
Rect window_area(const Scaling& scaling, const Rect& area, int window_width_px, int window_height_px);

}  // namespace gfx

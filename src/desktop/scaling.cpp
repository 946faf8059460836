#include "desktop/scaling.h"

#include <algorithm>

namespace gfx {

namespace {

// Far beyond any display, and far below the sizes a window system refuses.
constexpr int kMaxScale = 16;

// The first window pixel, counted from the shown screen's edge, that shows screen pixel `p` or a
// later one.
int first_showing(int p, int shown_px, int size) {
    return static_cast<int>((static_cast<long long>(p) * shown_px + size - 1) / size);
}

}  // namespace

int fitting_factor(int width_px, int height_px) {
    return std::max(1, std::min(width_px / kWidthPx, height_px / kHeightPx));
}

OpeningScale opening_scale(int asked, int usable_width_px, int usable_height_px) {
    if (asked <= 0) {
        const int with_a_tenth_free =
            std::min(usable_width_px * 9 / (10 * kWidthPx), usable_height_px * 9 / (10 * kHeightPx));
        return {std::max(1, with_a_tenth_free), 0};
    }
    const int wanted = std::min(asked, kMaxScale);
    const int largest = fitting_factor(usable_width_px, usable_height_px);
    if (usable_width_px > 0 && wanted > largest) return {largest, wanted};
    return {wanted, 0};
}

Scaling scaling_for(int window_width_px, int window_height_px) {
    int shown_w = 0;
    int shown_h = 0;
    if (window_width_px >= kWidthPx && window_height_px >= kHeightPx) {
        const int factor = fitting_factor(window_width_px, window_height_px);
        shown_w = kWidthPx * factor;
        shown_h = kHeightPx * factor;
    } else if (static_cast<long long>(window_width_px) * kHeightPx <=
               static_cast<long long>(window_height_px) * kWidthPx) {
        shown_w = std::max(1, window_width_px);
        shown_h = std::max(1, window_width_px * kHeightPx / kWidthPx);
    } else {
        shown_w = std::max(1, window_height_px * kWidthPx / kHeightPx);
        shown_h = std::max(1, window_height_px);
    }
    // Halved toward zero, so that an odd margin leaves its extra pixel on the right and below.
    return {shown_w, shown_h, (window_width_px - shown_w) / 2, (window_height_px - shown_h) / 2};
}

Rect window_area(const Scaling& scaling, const Rect& area, int window_width_px, int window_height_px) {
    if (area.empty()) return {};
    const int x1 = std::max(0, scaling.left_px + first_showing(area.x1, scaling.shown_width_px, kWidthPx));
    const int y1 = std::max(0, scaling.top_px + first_showing(area.y1, scaling.shown_height_px, kHeightPx));
    const int x2 =
        std::min(window_width_px, scaling.left_px + first_showing(area.x2 + 1, scaling.shown_width_px, kWidthPx));
    const int y2 =
        std::min(window_height_px, scaling.top_px + first_showing(area.y2 + 1, scaling.shown_height_px, kHeightPx));
    if (x2 <= x1 || y2 <= y1) return {};
    return {x1, y1, x2 - 1, y2 - 1};
}

}  // namespace gfx

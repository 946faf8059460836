#include "desktop/scaling.h"

#include <algorithm>
#include <cstring>

namespace gfx {

Scaling scaling_for(int window_width_px, int window_height_px) {
    const int factor = std::max(1, std::min(window_width_px / kWidthPx, window_height_px / kHeightPx));
    // Halved toward zero both ways, so that an odd margin leaves its extra pixel on the right
    // and at the bottom, and a window too small shows the screen's middle.
    return {factor, (window_width_px - kWidthPx * factor) / 2, (window_height_px - kHeightPx * factor) / 2};
}

WindowArea window_area(const Scaling& scaling, const Rect& area, int window_width_px, int window_height_px) {
    if (area.empty()) return {};
    const int x1 = std::max(0, scaling.left_px + area.x1 * scaling.factor);
    const int y1 = std::max(0, scaling.top_px + area.y1 * scaling.factor);
    const int x2 = std::min(window_width_px, scaling.left_px + (area.x2 + 1) * scaling.factor);
    const int y2 = std::min(window_height_px, scaling.top_px + (area.y2 + 1) * scaling.factor);
    if (x2 <= x1 || y2 <= y1) return {};
    return {x1, y1, x2 - x1, y2 - y1};
}

Rect changed_area(const std::uint8_t* before, const std::uint8_t* after) {
    const auto row = [](const std::uint8_t* screen, int y) { return screen + static_cast<std::size_t>(y) * kWidthPx; };
    int top = 0;
    while (top < kHeightPx && std::memcmp(row(before, top), row(after, top), kWidthPx) == 0) ++top;
    if (top == kHeightPx) return {};
    int bottom = kHeightPx - 1;
    while (std::memcmp(row(before, bottom), row(after, bottom), kWidthPx) == 0) --bottom;
    int left = kWidthPx - 1;
    int right = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* a = row(before, y);
        const std::uint8_t* b = row(after, y);
        int x = 0;
        while (x < left && a[x] == b[x]) ++x;
        left = std::min(left, x);
        int z = kWidthPx - 1;
        while (z > right && a[z] == b[z]) --z;
        right = std::max(right, z);
    }
    return {left, top, right, bottom};
}

}  // namespace gfx

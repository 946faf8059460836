#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "draw/framebuffer.h"

namespace gfx {

// The smallest rectangle holding every pixel in which two 640 x 480 screens differ; empty when
// they agree. Header-only, as the desktop module links none of the program's libraries: the
// window's presents, the browser's and the GIF's frames all send only this rectangle.
inline Rect changed_rect(const std::uint8_t* before, const std::uint8_t* after) {
    const auto row = [](const std::uint8_t* screen, int y) { return screen + static_cast<std::size_t>(y) * kWidthPx; };
    int top = 0;
    while (top < kHeightPx && std::memcmp(row(before, top), row(after, top), kWidthPx) == 0) ++top;
    if (top == kHeightPx) return {};
    int bottom = kHeightPx - 1;
    while (std::memcmp(row(before, bottom), row(after, bottom), kWidthPx) == 0) --bottom;
    // Between the first and the last changed row, each row only narrows the search.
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

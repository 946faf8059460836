#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "desktop/scaling.h"
#include "draw/palette.h"

namespace gfx {

// Pixels of the window in memory: a window surface, or an image of a part of the window. The
// window pixel (x, y) is at `base` + (y + `offset_y`) rows of `pitch` bytes, column x + `offset_x`.
struct WindowPixels {
    std::uint8_t* base;
    int pitch;
    int offset_x = 0;
    int offset_y = 0;
};

// Writes the window pixels of `area` from the 640 x 480 colour indices at `pixels` as `scaling`
// places them, nearest neighbour, the border black: `colours` holds the pixel value of each
// palette colour, then of black.
template <typename Pixel>
void write_window_pixels(const std::uint8_t* pixels, const WindowPixels& to,
                         const std::array<unsigned long, kPalette.size() + 1>& colours, const Scaling& scaling,
                         const Rect& area) {
    std::array<Pixel, kPalette.size() + 1> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<Pixel>(colours[i]);
    const Pixel black = values[kPalette.size()];
    const int width = area.width();
    std::vector<int> column(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) column[static_cast<std::size_t>(i)] = scaling.screen_x(area.x1 + i);
    const auto row_of = [&to, &area](int y) {
        return reinterpret_cast<Pixel*>(to.base + static_cast<std::ptrdiff_t>(y + to.offset_y) * to.pitch) + area.x1 +
               to.offset_x;
    };
    for (int y = area.y1; y <= area.y2; ++y) {
        Pixel* row = row_of(y);
        const int sy = scaling.screen_y(y);
        if (sy < 0) {
            std::fill(row, row + width, black);
            continue;
        }
        // The rows of one screen row after its first are copies of the one above.
        if (y > area.y1 && scaling.screen_y(y - 1) == sy) {
            std::memcpy(row, row_of(y - 1), sizeof(Pixel) * static_cast<std::size_t>(width));
            continue;
        }
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(sy) * kWidthPx;
        for (int i = 0; i < width; ++i) {
            const int sx = column[static_cast<std::size_t>(i)];
            row[i] = sx < 0 ? black : values[src[sx]];
        }
    }
}

}  // namespace gfx

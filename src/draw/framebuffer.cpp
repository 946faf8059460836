#include "draw/framebuffer.h"

#include <algorithm>
#include <cstring>

namespace gfx {

void Framebuffer::fill(const Rect& r, std::uint8_t colour) {
    const int x1 = std::max(r.x1, 0);
    const int y1 = std::max(r.y1, 0);
    const int x2 = std::min(r.x2, kWidthPx - 1);
    const int y2 = std::min(r.y2, kHeightPx - 1);
    if (x2 < x1 || y2 < y1) return;
    for (int y = y1; y <= y2; ++y) {
        std::memset(&pixels_[static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(x1)], colour & 0x0F,
                    static_cast<std::size_t>(x2 - x1 + 1));
    }
    dirty_ = true;
}

}  // namespace gfx

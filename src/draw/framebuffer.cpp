#include "draw/framebuffer.h"

#include <algorithm>
#include <cstring>

namespace gfx {

void Framebuffer::fill(const Rect& r, std::uint8_t colour) {
    const Rect on_screen{std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, kWidthPx - 1),
                         std::min(r.y2, kHeightPx - 1)};
    if (on_screen.empty()) return;
    for (int y = on_screen.y1; y <= on_screen.y2; ++y) {
        std::memset(&pixels_[static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(on_screen.x1)],
                    colour & 0x0F, static_cast<std::size_t>(on_screen.width()));
    }
    dirty_ = true;
    blank_ = false;
}

}  // namespace gfx

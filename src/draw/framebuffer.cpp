#include "draw/framebuffer.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

// Out of line, so that the compiler does not know how long the row is: for a row it knows to be
// at most a screen wide it writes a rep stos in place of the call, three times slower here than
// the C library's memset for a window's rows.
[[gnu::noinline]] void set_row(std::uint8_t* row, std::size_t length, std::uint8_t colour) {
    std::memset(row, colour, length);
}

}  // namespace

void Framebuffer::fill(const Rect& r, std::uint8_t colour) {
    const Rect on_screen{std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, kWidthPx - 1),
                         std::min(r.y2, kHeightPx - 1)};
    if (on_screen.empty()) return;
    for (int y = on_screen.y1; y <= on_screen.y2; ++y) {
        set_row(&pixels_[static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(on_screen.x1)],
                static_cast<std::size_t>(on_screen.width()), colour & 0x0F);
    }
    dirty_ = true;
    blank_ = false;
}

}  // namespace gfx

/*
 * Makes screens for comparison, row by row from the top left, either from a PNG decoded to palette
 * indices or filled with black.
 */
#include "probe/screen_image.h"

#include <stdexcept>

#include "draw/palette.h"
#include "support/png_reader.h"

namespace probe {

ScreenImage ScreenImage::read(const std::string& path) {
    gfx::Framebuffer screen;
    std::string error;
    if (!read_screen_png(path, screen, error)) throw std::runtime_error(error);
    ScreenImage out;
    out.rgb_.resize(static_cast<std::size_t>(gfx::kWidthPx) * gfx::kHeightPx);
    for (std::size_t i = 0; i < out.rgb_.size(); ++i) {
        const gfx::Rgb& c = gfx::kPalette[screen.data()[i]];
        // Red goes to the top byte: r 0x12, g 0x34 and b 0x56 give 0x123456.
        out.rgb_[i] = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    return out;
}

ScreenImage ScreenImage::blank() {
    ScreenImage out;
    out.rgb_.assign(static_cast<std::size_t>(gfx::kWidthPx) * gfx::kHeightPx, 0);
    return out;
}

}  // namespace probe

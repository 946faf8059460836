#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/framebuffer.h"

namespace probe {

// A 640 x 480 screen as a headless run writes it, one 0xRRGGBB value a pixel.
class ScreenImage {
public:
    // Throws std::runtime_error when the file is not a 640 x 480 PNG in the palette's colours.
    static ScreenImage read(const std::string& path);
    // All black.
    static ScreenImage blank();

    std::uint32_t at(int x, int y) const {
        return rgb_[static_cast<std::size_t>(y) * gfx::kWidthPx + static_cast<std::size_t>(x)];
    }

private:
    std::vector<std::uint32_t> rgb_;
};

}  // namespace probe

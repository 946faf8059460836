#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/framebuffer.h"

namespace gfx {

struct DecodedFrame {
    Rect rect;
    int delay_cs = -1;
    int disposal = -1;
    int transparent = -2;
    bool own_palette = false;
    std::vector<std::uint8_t> pixels;
};

struct Decoded {
    std::string signature;
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 3>> palette;
    bool loops_forever = false;
    std::vector<DecodedFrame> frames;
};

// The file as any viewer would read it, through giflib's decoder; a fatal test failure if it
// cannot be read.
void read_gif(const std::string& path, Decoded& out);

std::vector<std::uint8_t> screen_of(const Framebuffer& fb);

// Draws a frame over the picture `canvas` of the screen's size.
void draw_over(std::vector<std::uint8_t>& canvas, const DecodedFrame& f);

}  // namespace gfx

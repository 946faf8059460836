#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/framebuffer.h"

// A PNG read back in the program's colours: one palette index a pixel, row by row. Only tests
// and benchmarks read PNGs; the program only writes them.
struct PngImage {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> indices;

    std::uint8_t at(int x, int y) const {
        return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x)];
    }
};

// Reads a PNG of any kind whose every colour is one of the palette's. On failure returns false
// and puts one line, naming the file, into `error`.
bool read_png(const std::string& path, PngImage& out, std::string& error);
// A PNG of any colours, as 8-bit RGB, row by row: the rendering of a vector file.
struct RgbImage {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int y) const {
        return &rgb[3 *
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x))];
    }
};
bool read_rgb_png(const std::string& path, RgbImage& out, std::string& error);

// The same for a PNG of the screen's size, into `fb`.
bool read_screen_png(const std::string& path, gfx::Framebuffer& fb, std::string& error);

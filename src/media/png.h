#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/framebuffer.h"
#include "media/file_replacement.h"

namespace gfx {

// Writes the screen, or the part of it in `area` (clipped to the screen), as a palette PNG in
// the program's colours, whole or not at all: an earlier file at `path` is replaced only by a
// complete one. On failure returns false and puts one line, naming the file, into `error`.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, Rect area = kScreenRect);
// As write_png, into the temporary file of `file`, which the caller then commits.
bool write_png(const Framebuffer& fb, FileReplacement& file, std::string& error, Rect area = kScreenRect);

// A PNG read back in the program's colours: one palette index a pixel, row by row.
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
// The same for a PNG of the screen's size, into `fb`.
bool read_screen_png(const std::string& path, Framebuffer& fb, std::string& error);

}  // namespace gfx

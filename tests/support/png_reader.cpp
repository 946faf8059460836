/*
 * Reads PNGs back in three layers, each narrowing what the one below accepts. read_rgb_png takes
 * any colours, read_png turns them into palette indices and refuses a colour the palette lacks,
 * and read_screen_png also demands the screen's size. A failure at any layer returns false with
 * its message passed up unchanged in `error`.
 */
#include "support/png_reader.h"

#include <png.h>

#include <algorithm>

#include "draw/palette.h"

using gfx::kPalette;
using gfx::Rgb;

bool read_rgb_png(const std::string& path, RgbImage& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // The format is set before the buffer is sized, because PNG_IMAGE_SIZE depends on it. libpng
    // converts other kinds of PNG to these three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    // The null background lets transparent pixels blend with the zeros already in the buffer, that
    // is, with black. Row stride 0 means rows without padding.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    out.width_px = static_cast<int>(image.width);
    out.height_px = static_cast<int>(image.height);
    return true;
}

bool read_png(const std::string& path, PngImage& out, std::string& error) {
    RgbImage image;
    if (!read_rgb_png(path, image, error)) return false;
    out.width_px = image.width_px;
    out.height_px = image.height_px;
    const std::vector<std::uint8_t>& rgb = image.rgb;
    out.indices.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < out.indices.size(); ++i) {
        const std::uint8_t* p = &rgb[3 * i];
        // The first match wins, so if two palette entries shared a colour the lower index would
        // come back.
        const auto match = std::find_if(kPalette.begin(), kPalette.end(),
                                        [p](const Rgb& c) { return c.r == p[0] && c.g == p[1] && c.b == p[2]; });
        if (match == kPalette.end()) {
            // Turns the pixel number into a position: at width 640, pixel 1290 is (10, 2).
            const auto width = static_cast<std::size_t>(image.width_px);
            error = "cannot read " + path + ": a colour outside the palette at (" + std::to_string(i % width) + ", " +
                    std::to_string(i / width) + ")";
            return false;
        }
        out.indices[i] = static_cast<std::uint8_t>(match - kPalette.begin());
    }
    return true;
}

bool read_screen_png(const std::string& path, gfx::Framebuffer& fb, std::string& error) {
    PngImage image;
    if (!read_png(path, image, error)) return false;
    // Checked before the copy, which writes as many pixels as the file holds and would overrun the
    // framebuffer with a larger picture.
    if (image.width_px != gfx::kWidthPx || image.height_px != gfx::kHeightPx) {
        error = "cannot read " + path + ": " + std::to_string(image.width_px) + " x " +
                std::to_string(image.height_px) + ", not 640 x 480";
        return false;
    }
    std::copy(image.indices.begin(), image.indices.end(), fb.pixels_for_write());
    return true;
}

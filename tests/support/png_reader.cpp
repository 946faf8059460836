#include "support/png_reader.h"

#include <png.h>

#include <algorithm>

#include "draw/palette.h"

using gfx::kPalette;
using gfx::Rgb;

bool read_png(const std::string& path, PngImage& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    out.width_px = static_cast<int>(image.width);
    out.height_px = static_cast<int>(image.height);
    out.indices.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < out.indices.size(); ++i) {
        const png_byte* p = &rgb[3 * i];
        const auto match = std::find_if(kPalette.begin(), kPalette.end(),
                                        [p](const Rgb& c) { return c.r == p[0] && c.g == p[1] && c.b == p[2]; });
        if (match == kPalette.end()) {
            error = "cannot read " + path + ": a colour outside the palette at (" + std::to_string(i % image.width) +
                    ", " + std::to_string(i / image.width) + ")";
            return false;
        }
        out.indices[i] = static_cast<std::uint8_t>(match - kPalette.begin());
    }
    return true;
}

bool read_screen_png(const std::string& path, gfx::Framebuffer& fb, std::string& error) {
    PngImage image;
    if (!read_png(path, image, error)) return false;
    if (image.width_px != gfx::kWidthPx || image.height_px != gfx::kHeightPx) {
        error = "cannot read " + path + ": " + std::to_string(image.width_px) + " x " +
                std::to_string(image.height_px) + ", not 640 x 480";
        return false;
    }
    std::copy(image.indices.begin(), image.indices.end(), fb.pixels_for_write());
    return true;
}

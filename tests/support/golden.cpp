#include "support/golden.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "draw/palette.h"
#include "media/png.h"

bool read_indices(const std::string& path, std::vector<std::uint8_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.width != gfx::kWidthPx || image.height != gfx::kHeightPx ||
        (image.format & PNG_FORMAT_FLAG_COLORMAP) == 0) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB_COLORMAP;
    std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
    out.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, colormap.data())) return false;
    // The colour map read back may be reordered; translate its entries to the palette's indices.
    std::vector<std::uint8_t> to_palette(image.colormap_entries, 255);
    for (std::size_t i = 0; i < image.colormap_entries; ++i) {
        for (std::size_t p = 0; p < gfx::kPalette.size(); ++p) {
            const gfx::Rgb& c = gfx::kPalette[p];
            if (colormap[3 * i] == c.r && colormap[3 * i + 1] == c.g && colormap[3 * i + 2] == c.b) {
                to_palette[i] = static_cast<std::uint8_t>(p);
            }
        }
    }
    for (std::uint8_t& v : out) v = to_palette[v];
    return true;
}

std::string compare_with_golden(const gfx::Framebuffer& fb, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CURVISCA_TEST_DATA) / "golden";
    const std::string reference = (dir / (name + ".png")).string();
    const std::string actual = (dir / (name + "-ACTUAL.png")).string();
    std::string error;
    std::filesystem::create_directories(dir);
    const char* update = std::getenv("CURVISCA_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        if (!gfx::write_png(fb, reference, error)) return error;
        return {};
    }
    if (!std::filesystem::exists(reference)) {
        if (!gfx::write_png(fb, reference, error)) return error;
        return "no reference " + reference + " yet: written as a candidate; look at it before committing it";
    }
    std::vector<std::uint8_t> want;
    if (!read_indices(reference, want)) return "cannot read " + reference + " as a 640 x 480 palette PNG";
    for (int y = 0; y < gfx::kHeightPx; ++y) {
        for (int x = 0; x < gfx::kWidthPx; ++x) {
            const int expected = want[static_cast<std::size_t>(y) * gfx::kWidthPx + static_cast<std::size_t>(x)];
            if (fb.at(x, y) != expected) {
                gfx::write_png(fb, actual, error);
                return "screen differs from " + reference + " first at (" + std::to_string(x) + ", " +
                       std::to_string(y) + "): colour " + std::to_string(fb.at(x, y)) + " instead of " +
                       std::to_string(expected) + "; the screen is in " + actual;
            }
        }
    }
    std::filesystem::remove(actual);
    return {};
}

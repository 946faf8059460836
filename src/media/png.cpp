#include "media/png.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/palette.h"

namespace gfx {

namespace {

struct PngFailure {
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->message = message;
    std::longjmp(png_jmpbuf(png), 1);
}

void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, Rect area) {
    FileReplacement file(path);
    if (!write_png(fb, file, error, area)) return false;
    if (file.commit()) return true;
    error = file.error();
    return false;
}

bool write_png(const Framebuffer& fb, FileReplacement& replacement, std::string& error, Rect area) {
    const std::string& path = replacement.path();
    if (!replacement.ok()) {
        error = replacement.error();
        return false;
    }
    area = Rect{std::max(area.x1, 0), std::max(area.y1, 0), std::min(area.x2, kWidthPx - 1),
                std::min(area.y2, kHeightPx - 1)};
    if (area.empty()) {
        error = "cannot write " + path + ": nothing to write";
        return false;
    }
    const int width = area.x2 - area.x1 + 1;
    const int height = area.y2 - area.y1 + 1;
    std::FILE* file = std::fopen(replacement.temp_path().c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    PngFailure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        error = "cannot write " + path + ": out of memory";
        return false;
    }
    // Rows are packed before setjmp so that nothing with a destructor lives across the jump.
    const std::size_t stride = static_cast<std::size_t>(width + 1) / 2;
    std::vector<png_byte> packed(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int shift = x % 2 == 0 ? 4 : 0;
            packed[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 2)] |=
                static_cast<png_byte>(fb.at(area.x1 + x, area.y1 + y) << shift);
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = &packed[static_cast<std::size_t>(y) * stride];
    png_color colours[16];
    for (std::size_t i = 0; i < kPalette.size(); ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};

    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "cannot write " + path + ": " + failure.message;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace gfx

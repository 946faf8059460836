#include "media/png.h"

#include <fcntl.h>
#include <png.h>
#include <stdio.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "draw/palette.h"
#include "media/file_replacement.h"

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

// Two pixels of `width` a byte, the first in the high half. Whole blocks are packed by a loop
// of fixed length, which the compiler makes vector instructions of: this loop was the most of
// the encoder's own time.
void pack_row(const std::uint8_t* from, int width, png_byte* to) {
    constexpr int kBlockBytes = 16;
    int x = 0;
    for (; x + 2 * kBlockBytes <= width; x += 2 * kBlockBytes, to += kBlockBytes) {
        std::array<png_byte, kBlockBytes> block;
        for (int k = 0; k < kBlockBytes; ++k)
            block[static_cast<std::size_t>(k)] = static_cast<png_byte>(from[x + 2 * k] << 4 | from[x + 2 * k + 1]);
        std::memcpy(to, block.data(), block.size());
    }
    for (; x + 1 < width; x += 2) *to++ = static_cast<png_byte>(from[x] << 4 | from[x + 1]);
    if (width % 2 != 0) *to = static_cast<png_byte>(from[width - 1] << 4);
}

}  // namespace

bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, Rect area) {
    FileReplacement file(path);
    if (!file.ok()) {
        error = file.error();
        return false;
    }
    if (!write_png(fb, file.fd(), path, error, area)) return false;
    if (file.commit()) return true;
    error = file.error();
    return false;
}

bool write_png(const Framebuffer& fb, int fd, const std::string& name, std::string& error, Rect area) {
    area = Rect{std::max(area.x1, 0), std::max(area.y1, 0), std::min(area.x2, kWidthPx - 1),
                std::min(area.y2, kHeightPx - 1)};
    if (area.empty()) {
        error = "cannot write " + name + ": nothing to write";
        return false;
    }
    const int width = area.width();
    const int height = area.height();
    // A stream of its own over a duplicate, so that closing the stream leaves `fd` open.
    const int own = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    std::FILE* file = own < 0 ? nullptr : ::fdopen(own, "wb");
    if (file == nullptr) {
        if (own >= 0) ::close(own);
        error = "cannot write " + name + ": " + std::strerror(errno);
        return false;
    }
    PngFailure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        error = "cannot write " + name + ": out of memory";
        return false;
    }
    // One packed row at a time, two pixels a byte; declared before setjmp, and with nothing to
    // destroy, so that the jump back leaves nothing behind.
    std::array<png_byte, kWidthPx / 2> packed{};
    png_color colours[16];
    for (std::size_t i = 0; i < kPalette.size(); ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};

    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "cannot write " + name + ": " + failure.message;
        return false;
    }
    png_init_io(png, file);
    // A screen is long runs of one colour: run-length matching at zlib's fastest level, rows
    // unfiltered, writes it in a fraction of the default's time and hardly larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        pack_row(fb.data() + static_cast<std::size_t>(area.y1 + y) * kWidthPx + area.x1, width, packed.data());
        png_write_row(png, packed.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        error = "cannot write " + name + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace gfx

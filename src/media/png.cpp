#include "media/png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "draw/palette.h"
#include "media/descriptor_sink.h"
#include "media/file_replacement.h"

namespace gfx {

namespace {

// What went wrong while libpng wrote: a write (the sink keeps why) or an allocation that
// failed, else libpng's own message.
struct PngFailure {
    DescriptorSink& sink;
    std::string message;
    bool out_of_memory = false;
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->message = message;
    std::longjmp(png_jmpbuf(png), 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Every allocation of libpng and of zlib under it, so that a failed one is known as such.
png_voidp png_allocate(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) static_cast<PngFailure*>(png_get_error_ptr(png))->out_of_memory = true;
    return memory;
}

void png_release(png_structp, png_voidp memory) { std::free(memory); }

void png_write(png_structp png, png_bytep data, png_size_t length) {
    if (!static_cast<DescriptorSink*>(png_get_io_ptr(png))->put(data, length)) png_error(png, "write failed");
}

void png_flush(png_structp) {}

// The line's reason: the system's or the memory's where either is known.
std::string reason_of(const PngFailure& failure) {
    if (failure.sink.error() != 0) return std::strerror(failure.sink.error());
    if (failure.out_of_memory) return "out of memory";
    return failure.message;
}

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
    DescriptorSink sink(fd);
    PngFailure failure{sink, {}};
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning, nullptr,
                                                png_allocate, png_release);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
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
        error = "cannot write " + name + ": " + reason_of(failure);
        return false;
    }
    png_set_write_fn(png, &sink, png_write, png_flush);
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
    if (!sink.flush()) {
        error = "cannot write " + name + ": " + reason_of(failure);
        return false;
    }
    return true;
}

}  // namespace gfx

#include "media/png.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "draw/palette.h"
#include "media/file_replacement.h"
#include "media/write_all.h"

namespace gfx {

namespace {

// A PNG is a signature and a few chunks: IHDR, PLTE, one IDAT holding the whole zlib stream of
// the rows, IEND. ISA-L's igzip compresses the rows in one call, several times faster than zlib
// or libdeflate at their fastest, and gives the chunks' CRCs; the container is simple enough to
// write here, which spares every run libpng and zlib.
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type and CRC around a chunk's data.
constexpr std::size_t kChunkFrame = 12;
constexpr std::size_t kHeaderBytes = 13;
constexpr std::size_t kPaletteBytes = 3 * kPalette.size();
// The filter byte that starts each row: none.
constexpr std::uint8_t kNoFilter = 0;

// The rows are packed and compressed a strip at a time, so that the packed rows take 10 pages and
// not the 38 of a whole screen: a page is a fault and a free of the process, a few microseconds
// each, more than igzip's work for the strip's own codes.
constexpr int kStripRows = 120;
// What a strip's deflate may add to its rows: igzip never writes more than the rows stored (a
// 5-byte header to each block of at most 65535 bytes, one block for a strip's at most 38 520),
// and a full flush ends it with an empty stored block; room besides for igzip's largest header.
constexpr std::size_t kStripOverhead = 2 * 5 + ISAL_DEF_MAX_HDR_SIZE;
// The zlib stream's header (deflate, a 32 KB window, the fastest level) and its Adler-32 after
// the blocks.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
constexpr std::size_t kAdlerBytes = 4;
constexpr std::size_t kZlibFrame = kZlibHeader.size() + kAdlerBytes;

std::uint8_t* put_u32(std::uint8_t* to, std::uint32_t v) {
    *to++ = static_cast<std::uint8_t>(v >> 24);
    *to++ = static_cast<std::uint8_t>(v >> 16);
    *to++ = static_cast<std::uint8_t>(v >> 8);
    *to++ = static_cast<std::uint8_t>(v);
    return to;
}

// Frames the `length` bytes of data already at `to` + 8 as the chunk `type`: its length
// before, its CRC (of the type and the data) after. Returns the end of the chunk.
std::uint8_t* frame_chunk(std::uint8_t* to, const char (&type)[5], std::size_t length) {
    put_u32(to, static_cast<std::uint32_t>(length));
    std::memcpy(to + 4, type, 4);
    const std::uint32_t crc = crc32_gzip_refl(0, to + 4, 4 + length);
    return put_u32(to + 8 + length, crc);
}

// Two pixels of `width` a byte, the first in the high half. Whole blocks are packed by a loop
// of fixed length, which the compiler makes vector instructions of: this loop was the most of
// the encoder's own time.
void pack_row(const std::uint8_t* from, int width, std::uint8_t* to) {
    constexpr int kBlockBytes = 16;
    int x = 0;
    for (; x + 2 * kBlockBytes <= width; x += 2 * kBlockBytes, to += kBlockBytes) {
        std::array<std::uint8_t, kBlockBytes> block;
        for (int k = 0; k < kBlockBytes; ++k)
            block[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(from[x + 2 * k] << 4 | from[x + 2 * k + 1]);
        std::memcpy(to, block.data(), block.size());
    }
    for (; x + 1 < width; x += 2) *to++ = static_cast<std::uint8_t>(from[x] << 4 | from[x + 1]);
    if (width % 2 != 0) *to = static_cast<std::uint8_t>(from[width - 1] << 4);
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
    // The rows as the PNG holds them: a filter byte, then two pixels a byte (bit depth 4).
    const std::size_t row_bytes = 1 + (static_cast<std::size_t>(width) + 1) / 2;
    const std::size_t rows_bytes = row_bytes * static_cast<std::size_t>(height);
    const std::size_t strips = (static_cast<std::size_t>(height) + kStripRows - 1) / kStripRows;
    const std::size_t stream_bound = rows_bytes + strips * kStripOverhead + kZlibFrame;
    const std::size_t file_bound = kSignature.size() + 4 * kChunkFrame + kHeaderBytes + kPaletteBytes + stream_bound;
    // Left uninitialised: every byte is written before it is read.
    const std::unique_ptr<std::uint8_t[]> strip(new (std::nothrow) std::uint8_t[kStripRows * row_bytes]);
    const std::unique_ptr<std::uint8_t[]> file(new (std::nothrow) std::uint8_t[file_bound]);
    const std::unique_ptr<isal_zstream> stream(new (std::nothrow) isal_zstream);
    if (strip == nullptr || file == nullptr || stream == nullptr) {
        error = "cannot write " + name + ": out of memory";
        return false;
    }

    std::uint8_t* at = std::copy(kSignature.begin(), kSignature.end(), file.get());
    std::uint8_t* data =
        put_u32(put_u32(at + 8, static_cast<std::uint32_t>(width)), static_cast<std::uint32_t>(height));
    // Bit depth 4, colour type 3 (palette), the default compression and filtering, no interlace.
    const std::array<std::uint8_t, 5> header_rest = {4, 3, 0, 0, 0};
    std::copy(header_rest.begin(), header_rest.end(), data);
    at = frame_chunk(at, "IHDR", kHeaderBytes);
    data = at + 8;
    for (const Rgb& c : kPalette) {
        *data++ = c.r;
        *data++ = c.g;
        *data++ = c.b;
    }
    at = frame_chunk(at, "PLTE", kPaletteBytes);

    // The zlib stream: its header (deflate, 32 KB window, the fastest level), then each strip's
    // deflate blocks, then the Adler-32 of all the rows.
    std::uint8_t* const stream_begin = at + 8;
    std::uint8_t* out = std::copy(kZlibHeader.begin(), kZlibHeader.end(), stream_begin);
    std::uint32_t adler = 1;
    bool compressed = true;
    for (int y0 = 0; y0 < height && compressed; y0 += kStripRows) {
        const int rows = std::min(kStripRows, height - y0);
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* row = strip.get() + static_cast<std::size_t>(y) * row_bytes;
            row[0] = kNoFilter;
            pack_row(fb.data() + static_cast<std::size_t>(area.y1 + y0 + y) * kWidthPx + area.x1, width, row + 1);
        }
        const std::size_t strip_bytes = static_cast<std::size_t>(rows) * row_bytes;
        adler = isal_adler32(adler, strip.get(), strip_bytes);
        // Level 1, with no buffer of its own: a screen is long runs of one colour, which the
        // fastest search finds about as well as the slower ones. Each strip but the last ends on
        // a whole byte (a full flush), so that the next one's blocks follow it.
        const bool last = y0 + rows == height;
        isal_deflate_stateless_init(stream.get());
        // The default window; ISA-L 2.30's init leaves this field unset.
        stream->hist_bits = 0;
        stream->level = 1;
        stream->gzip_flag = IGZIP_DEFLATE;
        stream->end_of_stream = last ? 1 : 0;
        stream->flush = last ? NO_FLUSH : FULL_FLUSH;
        stream->next_in = strip.get();
        stream->avail_in = static_cast<std::uint32_t>(strip_bytes);
        stream->next_out = out;
        stream->avail_out = static_cast<std::uint32_t>(stream_begin + stream_bound - kAdlerBytes - out);
        compressed = isal_deflate_stateless(stream.get()) == COMP_OK;
        out += stream->total_out;
    }
    out = put_u32(out, adler);
    const std::size_t stream_bytes = static_cast<std::size_t>(out - stream_begin);
    at = frame_chunk(at, "IDAT", stream_bytes);
    at = frame_chunk(at, "IEND", 0);
    const int failure = compressed ? write_all(fd, file.get(), static_cast<std::size_t>(at - file.get())) : EIO;
    if (failure != 0) {
        error = "cannot write " + name + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace gfx

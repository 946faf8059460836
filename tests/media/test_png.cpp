/*
 * Tests writing the screen, or an area of it, as a PNG of 4-bit palette indices and reading it
 * back. The round trip goes from a framebuffer through write_png to a scratch file, then through
 * read_screen_png for a whole screen or read_png for other sizes, and the pixels are compared by
 * colour index. A failure is a false result with one line of text in `error`, which is compared
 * word for word except where the reason is left open.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "media/png.h"
#include "support/png_reader.h"
#include "support/scratch.h"

namespace {

// Every index at every position within a few rows, so that both halves of each packed byte,
// odd and even widths and the last column are all exercised.
gfx::Framebuffer patterned() {
    gfx::Framebuffer fb;
    // A fixed seed gives the same screen on each run, so a failing pixel can be found again.
    std::uint32_t state = 12345;
    for (int y = 0; y < gfx::kHeightPx; ++y)
        for (int x = 0; x < gfx::kWidthPx; ++x) {
            // Unsigned arithmetic wraps at 2^32, as this generator needs. Its lowest bits repeat
            // after a few steps, so the index is taken from the top four, which give 0 to 15.
            state = state * 1103515245u + 12345u;
            fb.set(x, y, static_cast<std::uint8_t>(y < 240 ? (x + y) % 16 : state >> 28));
        }
    return fb;
}

// A file that cannot be opened gives an empty string, which the caller's size check catches.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One colour (long runs), a pattern and noise (no runs at all, stored as it is): each screen
// reads back index for index.
TEST(Png, TheScreenReadsBackIndexForIndexAsA4BitPaletteImage) {
    const ScratchFolder scratch;
    gfx::Framebuffer one_colour;
    one_colour.fill(gfx::kScreenRect, 13);
    gfx::Framebuffer noise;
    std::mt19937 random(3);
    for (int y = 0; y < gfx::kHeightPx; ++y)
        for (int x = 0; x < gfx::kWidthPx; ++x) noise.set(x, y, static_cast<std::uint8_t>(random() % 16));
    const gfx::Framebuffer screens[] = {one_colour, patterned(), noise};
    for (const gfx::Framebuffer& fb : screens) {
        // The same name for each screen, so the second and third writes must replace the file
        // before them.
        const std::string path = scratch.file("screen.png");
        std::string error;
        ASSERT_TRUE(gfx::write_png(fb, path, error)) << error;
        const std::string bytes = bytes_of(path);
        // The 8 bytes of signature and the 25 of the IHDR chunk make 33; the check keeps the reads
        // below within the string.
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 put the bit depth at
        // byte 24 and the colour type at 25.
        EXPECT_EQ(int{bytes[24]}, 4) << "bit depth";
        EXPECT_EQ(int{bytes[25]}, PNG_COLOR_TYPE_PALETTE) << "colour type";

        gfx::Framebuffer back;
        // None of the screens is this colour throughout, so a reader that leaves the pixels
        // untouched is noticed.
        back.fill(gfx::kScreenRect, 7);
        ASSERT_TRUE(read_screen_png(path, back, error)) << error;
        for (int y = 0; y < gfx::kHeightPx; ++y)
            for (int x = 0; x < gfx::kWidthPx; ++x) ASSERT_EQ(back.at(x, y), fb.at(x, y)) << x << "," << y;
    }
}

TEST(Png, AnAreaIsWrittenClippedToTheScreen) {
    const ScratchFolder scratch;
    const gfx::Framebuffer fb = patterned();
    struct Case {
        gfx::Rect area;
        gfx::Rect written;
    };
    // Corners are inclusive. The third area is cut at the right and bottom to x 631 to 639 and y
    // 470 to 479, 9 by 10 pixels; the fifth is cut at the left and top to 4 by 2.
    const Case cases[] = {
        {{10, 20, 12, 22}, {10, 20, 12, 22}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{631, 470, 700, 500}, {631, 470, 639, 479}},
        {{101, 5, 171, 8}, {101, 5, 171, 8}},  // rows of 71: two blocks of 32, three pairs and one
        {{-5, -5, 3, 1}, {0, 0, 3, 1}},
        {{3, 100, 601, 345}, {3, 100, 601, 345}},  // 246 rows: two whole strips and a part
    };
    for (const Case& c : cases) {
        const std::string path = scratch.file("area.png");
        std::string error;
        ASSERT_TRUE(gfx::write_png(fb, path, error, c.area)) << error;
        PngImage image;
        ASSERT_TRUE(read_png(path, image, error)) << error;
        // The loop takes its bounds from the image, so without these two checks an image too small
        // would pass on fewer pixels.
        ASSERT_EQ(image.width_px, c.written.width());
        ASSERT_EQ(image.height_px, c.written.height());
        for (int y = 0; y < image.height_px; ++y)
            for (int x = 0; x < image.width_px; ++x)
                ASSERT_EQ(image.at(x, y), fb.at(c.written.x1 + x, c.written.y1 + y)) << x << "," << y;
    }
}

TEST(Png, EachFailureIsOneLineNamingTheFile) {
    const ScratchFolder scratch;
    gfx::Framebuffer fb;
    std::string error;
    EXPECT_FALSE(gfx::write_png(fb, "/nonexistent/folder/x.png", error));
    EXPECT_EQ(error, "cannot write /nonexistent/folder/x.png: No such file or directory");
    // The area starts at x = 700, right of the last column, 639, so clipping leaves no pixel.
    EXPECT_FALSE(gfx::write_png(fb, scratch.file("none.png"), error, gfx::Rect{700, 0, 710, 10}));
    EXPECT_EQ(error, "cannot write " + scratch.file("none.png") + ": nothing to write");

    const std::string small = scratch.file("small.png");
    ASSERT_TRUE(gfx::write_png(fb, small, error, gfx::Rect{0, 0, 9, 9})) << error;
    EXPECT_FALSE(read_screen_png(small, fb, error));
    EXPECT_EQ(error, "cannot read " + small + ": 10 x 10, not 640 x 480");

    // An orange pixel at (1, 0): no colour of the palette.
    const std::string foreign = scratch.file("foreign.png");
    // libpng's simplified writer is called directly, because a framebuffer holds palette indices
    // and cannot express a foreign colour.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGB;
    const std::uint8_t rgb[] = {0, 0, 0, 0xFF, 0x80, 0};
    // A row stride of 0 means rows packed without gaps; the null is the colour map, which RGB does
    // not use.
    ASSERT_TRUE(png_image_write_to_file(&image, foreign.c_str(), 0, rgb, 0, nullptr));
    PngImage read;
    EXPECT_FALSE(read_png(foreign, read, error));
    EXPECT_EQ(error, "cannot read " + foreign + ": a colour outside the palette at (1, 0)");

    // A write the system refuses says the system's reason.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_FALSE(gfx::write_png(fb, full, "the disk", error));
    ::close(full);
    EXPECT_EQ(error, "cannot write the disk: No space left on device");

    const std::string missing = scratch.file("missing.png");
    EXPECT_FALSE(read_png(missing, read, error));
    // Searching back from position 0 matches only at the start. The reason after it is left open
    // and only has to stay on one line.
    EXPECT_EQ(error.rfind("cannot read " + missing + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace

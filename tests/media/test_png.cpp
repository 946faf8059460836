#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <vector>

#include "draw/palette.h"
#include "media/png.h"

namespace {

struct Decoded {
    png_uint_32 width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

Decoded decode(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded d;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
    image.format = PNG_FORMAT_RGB;
    d.width = image.width;
    d.height = image.height;
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr)) d.rgb.clear();
    return d;
}

TEST(Png, WritesThePaletteColoursOfEveryPixel) {
    gfx::Framebuffer fb;
    for (int i = 0; i < 16; ++i) fb.fill(gfx::Rect{i * 40, 0, i * 40 + 39, 479}, static_cast<std::uint8_t>(i));
    fb.set(0, 0, 15);
    fb.set(639, 479, 1);
    const std::string path = (std::filesystem::temp_directory_path() / "curvisca-png-test.png").string();
    std::string error;
    ASSERT_TRUE(gfx::write_png(fb, path, error)) << error;
    const Decoded d = decode(path);
    ASSERT_EQ(d.width, 640u);
    ASSERT_EQ(d.height, 480u);
    ASSERT_EQ(d.rgb.size(), 640u * 480u * 3u);
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 640; ++x) {
            const gfx::Rgb& want = gfx::kPalette[fb.at(x, y)];
            const std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
            ASSERT_EQ(d.rgb[at], want.r) << x << "," << y;
            ASSERT_EQ(d.rgb[at + 1], want.g) << x << "," << y;
            ASSERT_EQ(d.rgb[at + 2], want.b) << x << "," << y;
        }
    }
    std::filesystem::remove(path);
}

TEST(Png, WritesAnOddSizedArea) {
    gfx::Framebuffer fb;
    fb.set(10, 20, 12);
    fb.set(12, 22, 9);
    const std::string path = (std::filesystem::temp_directory_path() / "curvisca-png-area.png").string();
    std::string error;
    ASSERT_TRUE(gfx::write_png(fb, path, error, gfx::Rect{10, 20, 12, 22})) << error;
    const Decoded d = decode(path);
    ASSERT_EQ(d.width, 3u);
    ASSERT_EQ(d.height, 3u);
    ASSERT_EQ(d.rgb.size(), 27u);
    EXPECT_EQ(d.rgb[0], 0xFF);
    EXPECT_EQ(d.rgb[26], 0xFF);
    EXPECT_EQ(d.rgb[3], 0x00);
    std::filesystem::remove(path);
}

TEST(Png, AFileThatCannotBeWrittenIsOneLine) {
    gfx::Framebuffer fb;
    std::string error;
    EXPECT_FALSE(gfx::write_png(fb, "/nonexistent/folder/x.png", error));
    EXPECT_EQ(error, "cannot write /nonexistent/folder/x.png: No such file or directory");
}

}  // namespace

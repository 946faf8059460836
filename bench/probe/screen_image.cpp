#include "probe/screen_image.h"

#include <png.h>

#include <stdexcept>

namespace probe {

ScreenImage ScreenImage::read(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const auto refuse = [&](const std::string& why) {
        png_image_free(&image);
        return std::runtime_error("cannot read " + path + ": " + why);
    };
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw refuse(image.message);
    if (image.width != gfx::kWidthPx || image.height != gfx::kHeightPx) throw refuse("not 640 x 480");
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) throw refuse(image.message);
    ScreenImage out;
    out.rgb_.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < out.rgb_.size(); ++i) {
        out.rgb_[i] = std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    }
    return out;
}

ScreenImage ScreenImage::blank() {
    ScreenImage out;
    out.rgb_.assign(static_cast<std::size_t>(gfx::kWidthPx) * gfx::kHeightPx, 0);
    return out;
}

}  // namespace probe

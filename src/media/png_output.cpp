/*
 * Rewrites the output from its start on each call and hands PNG errors to it.
 */
#include "media/png_output.h"

#include "media/png.h"

namespace gfx {

bool PngOutput::write(const Framebuffer& fb) {
    const int fd = out_.restart();
    if (fd < 0) return false;
    std::string error;
    return write_png(fb, fd, out_.name(), error) || out_.fail(error);
}

}  // namespace gfx

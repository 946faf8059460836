#pragma once

#include <string>

#include "gfx/framebuffer.h"

namespace gfx {

// Writes the screen as a 640 x 480 palette PNG in the program's colours.
// On failure returns false and puts one line, naming the file, into `error`.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error);

}  // namespace gfx

#pragma once

#include <string>

#include "draw/framebuffer.h"

namespace gfx {

// Writes the screen, or the part of it in `area` (clipped to the screen), as a palette PNG in
// the program's colours. On failure returns false and puts one line, naming the file, into `error`.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, Rect area = kScreenRect);

}  // namespace gfx

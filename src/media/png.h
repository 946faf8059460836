#pragma once

#include <string>

#include "draw/framebuffer.h"

namespace gfx {

// Writes the screen, or the part of it in `area` (clipped to the screen), as a palette PNG in
// the program's colours through the descriptor `fd`, which stays open, with every byte handed to
// it before the call returns. On failure returns false and puts one line, "cannot write `name`:
// why", into `error`.
bool write_png(const Framebuffer& fb, int fd, const std::string& name, std::string& error, Rect area = kScreenRect);
// As above, into the file `path`, whole or not at all: an earlier file is replaced only by a
// complete one (see FileReplacement).
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, Rect area = kScreenRect);

}  // namespace gfx

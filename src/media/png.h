#pragma once

#include <string>

#include "draw/framebuffer.h"
#include "media/file_replacement.h"

namespace gfx {

// Writes the screen, or the part of it in `area` (clipped to the screen), as a palette PNG in
// the program's colours, whole or not at all: an earlier file at `path` is replaced only by a
// complete one. On failure returns false and puts one line, naming the file, into `error`.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, Rect area = kScreenRect);
// As write_png, into the temporary file of `file`, which the caller then commits.
bool write_png(const Framebuffer& fb, FileReplacement& file, std::string& error, Rect area = kScreenRect);

}  // namespace gfx

#pragma once

#include <string>

#include "draw/framebuffer.h"

namespace gfx {

// Saves the screen as the first curvisca-NNNN.png of the current folder that does not exist
// yet, never overwriting a file. Gives back one line for the user: the name saved, or why not.
std::string save_screenshot(const Framebuffer& fb);

}  // namespace gfx

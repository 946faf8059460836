#pragma once

#include <string>

#include "draw/framebuffer.h"

namespace gfx {

struct ScreenshotOutcome {
    // The name saved, or empty.
    std::string name;
    // One line for the user: the name saved, or why none was.
    std::string line;
};

// Saves the screen as the first curvisca-NNNN.png of the current folder that does not exist
// yet, never overwriting a file.
ScreenshotOutcome save_screenshot(const Framebuffer& fb);

}  // namespace gfx

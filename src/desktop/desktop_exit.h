#pragma once

#include <SDL_error.h>

#include <string>

#include "platform/diagnostic.h"

namespace gfx {

// Thrown inside the module to end the program; the entry point turns it into the exit code
// that crosses to the host.
struct DesktopExit {
    int exit_code = 0;
};

// A call of SDL that the window cannot do without failed: one line on stderr with SDL's reason,
// and the program ends with 1.
[[noreturn]] inline void sdl_failed(const char* what) {
    say(std::string(what) + ": " + SDL_GetError());
    throw DesktopExit{1};
}

}  // namespace gfx

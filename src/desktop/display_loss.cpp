#include "desktop/display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

namespace gfx {

namespace {

curvisca_host lost_display_host{};

// Called by Xlib on the thread whose call found the connection lost: every X call of the window
// is made on the thread of the module's calls.
extern "C" int end_program(::Display* display) {
    const char* name = DisplayString(display);
    lost_display_host.display_lost(lost_display_host.context, name != nullptr ? name : "");
    return 0;
}

}  // namespace

void end_on_lost_display(const curvisca_host& host) {
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
    lost_display_host = host;
    XSetIOErrorHandler(end_program);
}

}  // namespace gfx

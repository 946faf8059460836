#pragma once

#include "platform/module_abi.h"

namespace gfx {

// Once the display is found: a lost connection to the X server has `host` end the program
// (curvisca_host::display_lost), its outputs kept, as an end signal would end it. Xlib's own
// handler of a lost connection ends the process there and then, and must not return: nothing
// of the connection may be used after it, so neither the session nor SDL could go on. Other
// video drivers are left to SDL.
void end_on_lost_display(const curvisca_host& host);

}  // namespace gfx

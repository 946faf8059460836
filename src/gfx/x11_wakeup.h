#pragma once

namespace gfx {

// SDL's waits send the window a wake-up message over a second X connection. One still on its
// way when the window is destroyed fails, and the failure is reported when SDL closes that
// connection, where Xlib's default handler would end the program with an error. While a guard
// lives, that failure alone is ignored; every other X error goes to the handler before it.
class LateWakeupGuard {
public:
    LateWakeupGuard();
    ~LateWakeupGuard();
    LateWakeupGuard(const LateWakeupGuard&) = delete;
    LateWakeupGuard& operator=(const LateWakeupGuard&) = delete;
};

}  // namespace gfx

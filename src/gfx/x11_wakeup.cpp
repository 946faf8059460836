/*
 * Swaps in an Xlib error handler that drops a BadWindow answer to X_SendEvent and passes other
 * errors on. The handler it replaced is kept in one file-wide pointer, so only one guard may live
 * at a time.
 */
#include "gfx/x11_wakeup.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace gfx {

namespace {

XErrorHandler previous_handler = nullptr;

int ignore_late_wakeup(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

LateWakeupGuard::LateWakeupGuard() { previous_handler = XSetErrorHandler(ignore_late_wakeup); }

LateWakeupGuard::~LateWakeupGuard() { XSetErrorHandler(previous_handler); }

}  // namespace gfx

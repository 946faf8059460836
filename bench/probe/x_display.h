#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "draw/framebuffer.h"
#include "probe/launch.h"
#include "probe/screen_image.h"

namespace probe {

// The probe's connection to the X display of $DISPLAY: it finds the program's window, types
// at it through XTest and reads boxes of its picture back.
class XDisplay {
public:
    // Throws std::runtime_error without a display or without the XTest extension.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Call before the program starts, so that the mapping of its window is not missed.
    void watch_new_windows();
    // Waits for a window called `name` to be mapped, giving up at the deadline or as soon as
    // `gone` says there is no one left to map it. The window found is the one read and typed
    // at; the picture's scale and place in it are taken from its size.
    bool wait_for_window(const std::string& name, Clock::time_point deadline, const std::function<bool()>& gone);
    int scale() const { return scale_; }

    // Presses and releases the key at once; throws when the keymap has no such key.
    void type(KeySym key);
    // Whether the window shows `expected` in the box of screen pixels; false while it cannot be read.
    bool shows(const gfx::Rect& box, const ScreenImage& expected);

private:
    Display* display_ = nullptr;
    Window window_ = 0;
    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
};

}  // namespace probe

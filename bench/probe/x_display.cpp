/*
 * Drives another program's window through Xlib. The constructor connects, watch_new_windows asks
 * the root window for map events, and wait_for_window takes the first mapped window of the right
 * name and works out where the picture lies in it. That window, scale and offset are the state
 * that shows needs, so the wait must have succeeded before any read; type sends keys to whatever
 * has the focus, which the wait gives to the window.
 */
#include "probe/x_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace probe {

namespace {

// A window read before it is shown, or after it is gone, is an answer, not a failure.
int x_error = 0;
// Xlib's default handler ends the process on a protocol error; this one keeps the code for shows
// to check.
int on_x_error(Display*, XErrorEvent* event) {
    x_error = event->error_code;
    return 0;
}

// Scales one colour field of a pixel to 0..255. With mask 0xF800 the shift is 11 and the field's
// maximum 31, so a field of 16 gives 16 * 255 / 31 = 131.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

bool named(Display* display, Window window, const std::string& name) {
    char* title = nullptr;
    const bool same = XFetchName(display, window, &title) != 0 && title != nullptr && name == title;
    if (title != nullptr) XFree(title);
    return same;
}

}  // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X display has no XTest extension");
    }
    XSetErrorHandler(on_x_error);
}

XDisplay::~XDisplay() { XCloseDisplay(display_); }

void XDisplay::watch_new_windows() {
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // The round trip makes sure the server has the selection in force before the caller goes on to
    // start the program.
    XSync(display_, False);
}

bool XDisplay::wait_for_window(const std::string& name, Clock::time_point deadline, const std::function<bool()>& gone) {
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != MapNotify || !named(display_, event.xmap.window, name)) continue;
            window_ = event.xmap.window;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, window_, &attributes)) return false;
            // The largest whole scale that fits both ways, at least 1, with the rest split into
            // equal margins. A 1300 x 1000 window gives scale 2, left 10 and top 20.
            scale_ = std::max(1, std::min(attributes.width / gfx::kWidthPx, attributes.height / gfx::kHeightPx));
            left_ = (attributes.width - gfx::kWidthPx * scale_) / 2;
            top_ = (attributes.height - gfx::kHeightPx * scale_) / 2;
            XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
            XSync(display_, False);
            return true;
        }
        // Rounding up keeps a last fraction of a millisecond from ending the wait early. The poll
        // below sleeps at most 50 ms, so gone is asked again even when no event comes.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || gone()) return false;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 50)));
    }
}

void XDisplay::type(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0) throw std::runtime_error(std::string("the keymap has no key ") + XKeysymToString(key));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

bool XDisplay::shows(const gfx::Rect& box, const ScreenImage& expected) {
    const int k = scale_;
    x_error = 0;
    XImage* image =
        XGetImage(display_, window_, left_ + box.x1 * k, top_ + box.y1 * k, static_cast<unsigned>(box.width() * k),
                  static_cast<unsigned>(box.height() * k), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool same = x_error == 0;
    for (int y = 0; same && y < image->height; ++y) {
        for (int x = 0; same && x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const std::uint32_t rgb =
                channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
            // Every screen pixel covers k x k window pixels, and all of them must match. At k = 2,
            // image columns 0 and 1 are both compared with column box.x1.
            same = rgb == expected.at(box.x1 + x / k, box.y1 + y / k);
        }
    }
    XDestroyImage(image);
    return same;
}

}  // namespace probe

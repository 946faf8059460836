// The X side of the end-to-end test:
//   e2e_x find SECONDS                        prints the id of the viewable window named Curvisca
//   e2e_x expect WINDOW PNG SECONDS PREFIX    waits until the window shows the screen in PNG; on
//                                             a timeout writes PREFIX-window.png and
//                                             PREFIX-expected.png and names the first difference
//   e2e_x expect WINDOW PNG SECONDS PREFIX X1 Y1 X2 Y2
//                                             the same, for that rectangle of the screen only
//   e2e_x change WINDOW PNG SECONDS           waits until the window shows another screen
//   e2e_x grab WINDOW PNG                     writes the screen the window shows
//   e2e_x close WINDOW                        asks the window to close, as a window manager does
//   e2e_x cover WINDOW                        lays a window of another program over it for a
//                                             moment, drawn white, and takes it away
//   e2e_x grows WINDOW BEFORE AFTER SECONDS   waits until the window shows more of the figure that
//                                             AFTER has over BEFORE, and wants a part of it only
// Exit codes: 0 done, 1 not within the time or an X failure, 2 a wrong command line or PNG.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "draw/framebuffer.h"
#include "draw/palette.h"
#include "media/png.h"
#include "support/png_reader.h"

namespace {

using Clock = std::chrono::steady_clock;
using gfx::kHeightPx;
using gfx::kWidthPx;

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Windows vanish and change size under a running program: a failed request is a fact to report.
int x_error_code = 0;
int on_x_error(Display*, XErrorEvent* event) {
    x_error_code = event->error_code;
    return 0;
}

std::string hex(gfx::Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::optional<std::uint8_t> palette_index(gfx::Rgb c) {
    for (std::size_t i = 0; i < gfx::kPalette.size(); ++i) {
        const gfx::Rgb& p = gfx::kPalette[i];
        if (p.r == c.r && p.g == c.g && p.b == c.b) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

// The palette colour nearest to `c`, for a visual of fewer than 8 bits a channel, where 0x55 and
// 0xAA have no exact value.
std::uint8_t nearest_index(gfx::Rgb c) {
    std::size_t best = 0;
    int best_distance = -1;
    for (std::size_t i = 0; i < gfx::kPalette.size(); ++i) {
        const gfx::Rgb& p = gfx::kPalette[i];
        const int distance = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::string describe(std::uint8_t index) {
    return "colour " + std::to_string(index) + " (" + hex(gfx::kPalette[index]) + ")";
}

// What the window shows, as screen pixels; `fault` names the first thing that is no screen
// pixel (a block of two colours, a colour outside the palette, a lit letterbox), which then
// shows as colour 0.
struct Capture {
    std::unique_ptr<gfx::Framebuffer> screen = std::make_unique<gfx::Framebuffer>();
    std::string fault;
};

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

// The picture sits in the window as the window device puts it: scaled by the largest whole
// factor that fits, centred, black around it.
Capture capture(Display* display, Window window) {
    Capture out;
    XWindowAttributes attributes;
    x_error_code = 0;
    if (!XGetWindowAttributes(display, window, &attributes) || x_error_code != 0) {
        out.fault = "the window is gone";
        return out;
    }
    if (attributes.map_state != IsViewable) {
        out.fault = "the window is not shown";
        return out;
    }
    const int w = attributes.width;
    const int h = attributes.height;
    if (w < kWidthPx || h < kHeightPx) {
        out.fault = "the window is " + std::to_string(w) + " x " + std::to_string(h) + ", smaller than the screen";
        return out;
    }
    XImage* image =
        XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        out.fault = "the window cannot be read (X error " + std::to_string(x_error_code) + ")";
        return out;
    }
    // A visual with a colour map has its colours there; a true-colour one, in its channels, which
    // below 8 bits each are matched to the nearest colour of the palette.
    const Visual* visual = attributes.visual;
    const bool mapped = visual->c_class != TrueColor && visual->c_class != DirectColor;
    const bool coarse = !mapped && std::popcount(visual->red_mask | visual->green_mask | visual->blue_mask) < 24;
    std::map<unsigned long, gfx::Rgb> map_colours;
    auto rgb = [&](int x, int y) {
        const unsigned long p = XGetPixel(image, x, y);
        if (!mapped) {
            return gfx::Rgb{channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)};
        }
        auto known = map_colours.find(p);
        if (known == map_colours.end()) {
            XColor colour{};
            colour.pixel = p;
            XQueryColor(display, attributes.colormap, &colour);
            const auto byte = [](unsigned short value) { return static_cast<std::uint8_t>(value >> 8); };
            known = map_colours.emplace(p, gfx::Rgb{byte(colour.red), byte(colour.green), byte(colour.blue)}).first;
        }
        return known->second;
    };
    auto note = [&](int x, int y, const std::string& fault) {
        if (out.fault.empty())
            out.fault = "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") " + fault;
    };
    const int k = std::min(w / kWidthPx, h / kHeightPx);
    const int left = (w - kWidthPx * k) / 2;
    const int top = (h - kHeightPx * k) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const gfx::Rgb c = rgb(x, y);
            const int sx = (x - left) / k;
            const int sy = (y - top) / k;
            const bool inside = x >= left && y >= top && sx < kWidthPx && sy < kHeightPx;
            if (!inside) {
                if (c.r != 0 || c.g != 0 || c.b != 0) note(x, y, "outside the picture is " + hex(c) + ", not black");
                continue;
            }
            const std::optional<std::uint8_t> index = coarse ? nearest_index(c) : palette_index(c);
            if (!index) note(x, y, "is " + hex(c) + ", no colour of the palette");
            if ((x - left) % k == 0 && (y - top) % k == 0) {
                out.screen->set(sx, sy, index.value_or(0));
            } else if (index != out.screen->at(sx, sy)) {
                note(x, y,
                     "differs from the rest of the block of screen pixel (" + std::to_string(sx) + ", " +
                         std::to_string(sy) + ")");
            }
        }
    }
    XDestroyImage(image);
    return out;
}

// The screen in a PNG written by the program, or nothing after one line on stderr.
std::unique_ptr<gfx::Framebuffer> read_screen(const std::string& path) {
    auto screen = std::make_unique<gfx::Framebuffer>();
    std::string error;
    if (!read_screen_png(path, *screen, error)) {
        std::cerr << "e2e_x: " << error << '\n';
        return nullptr;
    }
    return screen;
}

// Empty when the capture is the screen within `part`, else what differs first.
std::string difference(const Capture& seen, const gfx::Framebuffer& want, const gfx::Rect& part = gfx::kScreenRect) {
    if (!seen.fault.empty()) return seen.fault;
    for (int y = part.y1; y <= part.y2; ++y) {
        for (int x = part.x1; x <= part.x2; ++x) {
            if (seen.screen->at(x, y) != want.at(x, y)) {
                return "screen pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       describe(seen.screen->at(x, y)) + " in the window, " + describe(want.at(x, y)) +
                       " in the headless run";
            }
        }
    }
    return {};
}

std::optional<Window> find_window(Display* display, Window parent) {
    Window root_return;
    Window parent_return;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root_return, &parent_return, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XTextProperty name;
        XWindowAttributes attributes;
        const Window w = children[i];
        if (XGetWMName(display, w, &name)) {
            const bool named =
                name.value != nullptr && std::strcmp(reinterpret_cast<const char*>(name.value), "Curvisca") == 0;
            XFree(name.value);
            if (named && XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable) found = w;
        }
        if (!found) found = find_window(display, w);
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool parse_seconds(const char* text, Clock::duration& out) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(seconds > 0) || seconds > 600) return false;
    out = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return true;
}

bool parse_window(const char* text, Window& out) {
    char* end = nullptr;
    out = std::strtoul(text, &end, 0);
    return end != text && *end == '\0' && out != 0;
}

// Four pixel coordinates, x1 y1 x2 y2, of a rectangle within the screen.
bool parse_rect(char** texts, gfx::Rect& out) {
    int v[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = static_cast<int>(std::strtol(texts[i], &end, 10));
        if (end == texts[i] || *end != '\0') return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return v[0] >= 0 && v[1] >= 0 && v[0] <= v[2] && v[1] <= v[3] && v[2] < kWidthPx && v[3] < kHeightPx;
}

int find(Display* display, Clock::duration timeout) {
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        if (const std::optional<Window> w = find_window(display, DefaultRootWindow(display))) {
            std::cout << *w << '\n';
            return 0;
        }
        if (Clock::now() >= until) break;
        std::this_thread::sleep_for(kPollInterval);
    }
    std::cerr << "e2e_x: no window named Curvisca appeared\n";
    return 1;
}

// Polls until `done` holds for the difference between the window and `want`.
template <typename Done>
std::string poll(Display* display, Window window, const gfx::Framebuffer& want, Clock::duration timeout, Capture& last,
                 Done done, const gfx::Rect& part = gfx::kScreenRect) {
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        last = capture(display, window);
        const std::string diff = difference(last, want, part);
        if (done(diff)) return diff;
        if (Clock::now() >= until) return diff;
        std::this_thread::sleep_for(kPollInterval);
    }
}

int expect(Display* display, Window window, const std::string& png, Clock::duration timeout, const std::string& prefix,
           const gfx::Rect& part = gfx::kScreenRect) {
    const std::unique_ptr<gfx::Framebuffer> want = read_screen(png);
    if (!want) return 2;
    Capture last;
    const std::string diff = poll(
        display, window, *want, timeout, last, [](const std::string& d) { return d.empty(); }, part);
    if (diff.empty()) return 0;
    std::string error;
    const std::string seen = prefix + "-window.png";
    const std::string wanted = prefix + "-expected.png";
    std::error_code ec;
    std::filesystem::copy_file(png, wanted, std::filesystem::copy_options::overwrite_existing, ec);
    if (!gfx::write_png(*last.screen, seen, error)) std::cerr << "e2e_x: " << error << '\n';
    if (ec) std::cerr << "e2e_x: cannot write " << wanted << ": " << ec.message() << '\n';
    std::cerr << "e2e_x: " << diff << " (see " << seen << " and " << wanted << ")\n";
    return 1;
}

int change(Display* display, Window window, const std::string& png, Clock::duration timeout) {
    const std::unique_ptr<gfx::Framebuffer> want = read_screen(png);
    if (!want) return 2;
    Capture last;
    // A fault is no new screen: the window must show another picture of its own.
    const std::string diff = poll(display, window, *want, timeout, last,
                                  [&](const std::string& d) { return !d.empty() && last.fault.empty(); });
    if (!diff.empty() && last.fault.empty()) return 0;
    std::cerr << "e2e_x: the window went on showing " << png << (diff.empty() ? "" : ": " + diff) << '\n';
    return 1;
}

int grab(Display* display, Window window, const std::string& png) {
    const Capture seen = capture(display, window);
    if (!seen.fault.empty()) {
        std::cerr << "e2e_x: " << seen.fault << '\n';
        return 1;
    }
    std::string error;
    if (gfx::write_png(*seen.screen, png, error)) return 0;
    std::cerr << "e2e_x: " << error << '\n';
    return 1;
}

int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    x_error_code = 0;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    if (x_error_code == 0) return 0;
    std::cerr << "e2e_x: cannot send the close request (X error " << x_error_code << ")\n";
    return 1;
}

int cover(Display* display, Window window) {
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0;
    int y = 0;
    x_error_code = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) {
        std::cerr << "e2e_x: the window is gone\n";
        return 1;
    }
    XSetWindowAttributes set{};
    set.override_redirect = True;
    set.background_pixel = WhitePixel(display, DefaultScreen(display));
    const Window over = XCreateWindow(display, attributes.root, x, y, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &set);
    XMapRaised(display, over);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XDestroyWindow(display, over);
    XSync(display, False);
    if (x_error_code == 0) return 0;
    std::cerr << "e2e_x: cannot cover the window (X error " << x_error_code << ")\n";
    return 1;
}

// The colour a figure adds to a screen: the most common of the pixels in which AFTER differs.
std::uint8_t figure_colour(const gfx::Framebuffer& before, const gfx::Framebuffer& after) {
    std::array<int, 16> count{};
    for (int y = 0; y < kHeightPx; ++y) {
        for (int x = 0; x < kWidthPx; ++x) {
            if (before.at(x, y) != after.at(x, y)) ++count[after.at(x, y)];
        }
    }
    return static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
}

// The pixels of `colour` in `screen` that `before` has not.
int added(const gfx::Framebuffer& before, const gfx::Framebuffer& screen, std::uint8_t colour) {
    int n = 0;
    for (int y = 0; y < kHeightPx; ++y) {
        for (int x = 0; x < kWidthPx; ++x) n += screen.at(x, y) == colour && before.at(x, y) != colour;
    }
    return n;
}

int grows(Display* display, Window window, const std::string& before_png, const std::string& after_png,
          Clock::duration timeout) {
    const std::unique_ptr<gfx::Framebuffer> before = read_screen(before_png);
    const std::unique_ptr<gfx::Framebuffer> after = read_screen(after_png);
    if (!before || !after) return 2;
    const std::uint8_t colour = figure_colour(*before, *after);
    const int whole = added(*before, *after, colour);
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        const Capture seen = capture(display, window);
        const int part = seen.fault.empty() ? added(*before, *seen.screen, colour) : 0;
        if (part > 0) {
            // What is drawn is of the figure, though a marker may stand over it at the end.
            for (int y = 0; y < kHeightPx; ++y) {
                for (int x = 0; x < kWidthPx; ++x) {
                    if (seen.screen->at(x, y) == colour && before->at(x, y) != colour && after->at(x, y) == 0) {
                        std::cerr << "e2e_x: screen pixel (" << x << ", " << y << ") is drawn, but not by the figure\n";
                        return 1;
                    }
                }
            }
            if (part < whole) return 0;
            std::cerr << "e2e_x: the figure appeared whole (" << part << " pixels): none of it was shown as it grew\n";
            return 1;
        }
        if (Clock::now() >= until) break;
        std::this_thread::sleep_for(kPollInterval);
    }
    std::cerr << "e2e_x: none of the figure was shown\n";
    return 1;
}

int usage() {
    std::cerr << "usage: e2e_x find SECONDS | expect WINDOW PNG SECONDS PREFIX [X1 Y1 X2 Y2] | change WINDOW PNG "
                 "SECONDS | grab WINDOW PNG | close WINDOW | cover WINDOW | grows WINDOW BEFORE AFTER SECONDS\n";
    return 2;
}

int run(Display* display, int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    Clock::duration timeout{};
    Window window = 0;
    if (command == "find" && argc == 3 && parse_seconds(argv[2], timeout)) return find(display, timeout);
    if (command == "close" && argc == 3 && parse_window(argv[2], window)) return close(display, window);
    if (command == "grab" && argc == 4 && parse_window(argv[2], window)) return grab(display, window, argv[3]);
    if (command == "cover" && argc == 3 && parse_window(argv[2], window)) return cover(display, window);
    if (command == "grows" && argc == 6 && parse_window(argv[2], window) && parse_seconds(argv[5], timeout)) {
        return grows(display, window, argv[3], argv[4], timeout);
    }
    if (argc >= 5 && parse_window(argv[2], window) && parse_seconds(argv[4], timeout)) {
        if (command == "expect" && argc == 6) return expect(display, window, argv[3], timeout, argv[5]);
        gfx::Rect part;
        if (command == "expect" && argc == 10 && parse_rect(argv + 6, part)) {
            return expect(display, window, argv[3], timeout, argv[5], part);
        }
        if (command == "change" && argc == 5) return change(display, window, argv[3], timeout);
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "e2e_x: cannot open the display " << XDisplayName(nullptr) << '\n';
        return 1;
    }
    XSetErrorHandler(on_x_error);
    const int code = run(display, argc, argv);
    XCloseDisplay(display);
    return code;
}

#include "desktop/display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/desktop_exit.h"
#include "desktop/window_signals.h"
#include "platform/diagnostic.h"

namespace gfx {

namespace {

constexpr int kFallbackRefreshHz = 60;

bool wayland_possible() {
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return runtime_dir != nullptr || (wayland != nullptr && wayland[0] == '/');
}

std::string lower(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
    return out;
}

// The displays the environment names, for the line that says none could be opened.
std::string displays_in_environment() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool has_x = x != nullptr && x[0] != '\0';
    const bool has_wayland = wayland != nullptr && wayland[0] != '\0';
    if (!has_x && !has_wayland) return "a display: DISPLAY is not set";
    std::string tried = has_x ? std::string("the display ") + x + " (DISPLAY)" : "";
    if (has_wayland) tried += (has_x ? " or " : "") + std::string("the display ") + wayland + " (WAYLAND_DISPLAY)";
    return tried;
}

// Where a driver of SDL shows the window, as a line names it.
std::string display_of(const std::string& driver) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (driver == "x11")
        return x != nullptr && x[0] != '\0' ? std::string("the display ") + x + " (DISPLAY)"
                                            : "a display: DISPLAY is not set";
    if (driver == "wayland") {
        return wayland != nullptr && wayland[0] != '\0' ? std::string("the display ") + wayland + " (WAYLAND_DISPLAY)"
               : wayland_possible()                     ? "a Wayland display"
                                                        : "a Wayland display: XDG_RUNTIME_DIR is not set";
    }
    return "a display through SDL's " + driver + " driver";
}

// The video drivers to try, set as SDL's hint, and the line that says none could be opened.
// Without a display SDL falls back to drivers that draw into memory, and a window nobody can see
// would wait for keys forever; so, unless the user names drivers (SDL_VIDEODRIVER), only real
// ones are tried. Wayland is left out where it cannot work: without XDG_RUNTIME_DIR libwayland
// prints a line of its own on failing. Drivers named that SDL lacks or that cannot work end the
// program with one line that names the setting.
std::string choose_video_drivers() {
    std::vector<std::string> known;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) known.emplace_back(SDL_GetVideoDriver(i));
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string named = hint != nullptr ? hint : "";
    std::vector<std::string> drivers;
    if (named.empty()) {
        for (const std::string& name : known) {
            if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
            if (name == "wayland" && !wayland_possible()) continue;
            drivers.push_back(name);
        }
    } else {
        // SDL takes the names in any case, separated by commas.
        for (std::size_t at = 0; at <= named.size();) {
            const std::size_t comma = std::min(named.find(',', at), named.size());
            const std::string name = lower(named.substr(at, comma - at));
            for (const std::string& driver : known) {
                if (lower(driver) == name) drivers.push_back(name);
            }
            at = comma + 1;
        }
        if (drivers.empty()) {
            say("SDL_VIDEODRIVER=" + named + " names no video driver of SDL, which has " + joined(known) +
                "; --headless runs without a display");
            throw DesktopExit{1};
        }
        if (std::erase_if(drivers, [](const std::string& name) { return name == "wayland" && !wayland_possible(); }) >
                0 &&
            drivers.empty()) {
            say("SDL_VIDEODRIVER=" + named + ": cannot open " + display_of("wayland") +
                "; --headless runs without one");
            throw DesktopExit{1};
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, joined(drivers).c_str());
    if (named.empty()) return "cannot open " + displays_in_environment();
    std::string tried;
    for (const std::string& driver : drivers) tried += (tried.empty() ? "" : " or ") + display_of(driver);
    return "SDL_VIDEODRIVER=" + named + ": cannot open " + tried;
}

}  // namespace

Display seek_display() {
    // A program that sits waiting for a key should let the screen blank.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const std::string failed = choose_video_drivers();
    // Video only: joysticks and sensors would make SDL poll while the program waits. Events
    // first, which gives SDL its handlers of SIGINT and SIGTERM; then the display is sought
    // with those signals, as the others already do, ending the program at once.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) sdl_failed("cannot start SDL");
    bool opened = false;
    {
        const EndAtOnceWhileSought at_once;
        opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() >= 1;
    }
    if (!opened) {
        say(failed + "; --headless runs without one");
        SDL_Quit();
        throw DesktopExit{1};
    }
    end_session_on_signals();
    // Under X11 the window surface is presented directly: a renderer behind it would start a GL
    // context and its threads for nothing. Other drivers of SDL 2 have no surface of their own
    // and show it through a renderer, so there SDL keeps its choice.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Display display;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        display.usable_width_px = usable.w;
        display.usable_height_px = usable.h;
    }
    SDL_DisplayMode mode;
    const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
    const int hz = known ? mode.refresh_rate : kFallbackRefreshHz;
    display.refresh =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hz));
    return display;
}

}  // namespace gfx

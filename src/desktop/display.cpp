#include "desktop/display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/desktop_exit.h"
#include "desktop/window_signals.h"
#include "platform/diagnostic.h"

namespace gfx {

namespace {

constexpr int kFallbackRefreshHz = 60;

// Without a display SDL falls back to drivers that draw into memory, and a window nobody can
// see would wait for keys forever; so, unless the user names a driver, only real ones are tried.
// Wayland is left out where it cannot work: without XDG_RUNTIME_DIR libwayland prints a line of
// its own on failing.
void choose_video_drivers() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named != nullptr && named[0] != '\0') return;
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool wayland_possible = runtime_dir != nullptr || (wayland != nullptr && wayland[0] == '/');
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !wayland_possible) continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Which display was tried, for the line that says none could be opened.
std::string display_tried() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool has_x = x != nullptr && x[0] != '\0';
    const bool has_wayland = wayland != nullptr && wayland[0] != '\0';
    if (!has_x && !has_wayland) return "a display: DISPLAY is not set";
    std::string tried = has_x ? std::string("the display ") + x + " (DISPLAY)" : "";
    if (has_wayland) tried += (has_x ? " or " : "") + std::string("the display ") + wayland + " (WAYLAND_DISPLAY)";
    return tried;
}

}  // namespace

Display seek_display() {
    // A program that sits waiting for a key should let the screen blank.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    choose_video_drivers();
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
        say("cannot open " + display_tried() + "; --headless runs without one");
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

#pragma once

#include <cstdint>
#include <vector>

#include "desktop/scaling.h"
#include "desktop/x11_picture.h"

struct SDL_Window;
struct SDL_Surface;

namespace gfx {

// The window and the picture in it. The window is made hidden and appears with its first
// picture. A present scales what changed since the last one (scaling.h) into the window surface
// and sends SDL that rectangle only; after an expose, a resize or on a new surface it sends the
// whole window. Where SDL has no surface for the display's pixel format (an X display of 8 or 30
// bits), the picture goes through Xlib (x11_picture.h). A window larger than a surface can be
// had for (above 64 megapixels) keeps the picture it has until it is smaller again: presents
// change nothing meanwhile, and the session goes on. A failure of SDL here ends the program
// (DesktopExit 1) after one line on stderr.
class Presenter {
public:
    Presenter() = default;
    ~Presenter() { close(); }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Makes the window, `scale` times 640 x 480, with the program's icon, in full screen if asked.
    void open(const char* title, int scale, bool fullscreen);
    void close();
    SDL_Window* window() const { return window_; }

    // Shows the 640 x 480 colour indices at `pixels`.
    void present(const std::uint8_t* pixels);
    // The window must be drawn whole at the next present: it was exposed or resized.
    void mark_exposed() { exposed_ = true; }
    bool exposed() const { return exposed_; }
    // Between full screen and the window; a failure says so on stderr, and the window stays as it was.
    void toggle_fullscreen();

private:
    void show_on(SDL_Surface& surface, const std::uint8_t* pixels, const Scaling& scaling, const Rect& area);

    SDL_Window* window_ = nullptr;
    X11Picture x11_;
    bool shown_ = false;
    bool exposed_ = false;
    // The picture last presented, and the surface it went to.
    std::vector<std::uint8_t> last_shown_;
    const SDL_Surface* last_surface_ = nullptr;
    int last_width_px_ = 0;
    int last_height_px_ = 0;
};

}  // namespace gfx

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "desktop/scaling.h"
#include "draw/palette.h"

struct SDL_Window;
struct _XDisplay;
struct _XGC;

namespace gfx {

// The window's picture put through Xlib itself, for the X visuals SDL 2 has no window surface
// for ("Unknown window pixel format"): an 8-bit colour map, 30-bit colour. Each present makes an
// image of the changed part in the visual's own pixel format, the palette's colours as the
// visual gives them (allocated in its colour map where it has one), and puts it on the window.
class X11Picture {
public:
    X11Picture() = default;
    ~X11Picture() { close(); }
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;

    // Takes the window's visual and colours; false when the window is not an X window.
    bool open(SDL_Window* window);
    void close();
    bool is_open() const { return display_ != nullptr; }

    // Writes `area` of the window from the 640 x 480 colour indices at `pixels` as `scaling`
    // places them, and shows it; false when X cannot take it.
    bool show(const std::uint8_t* pixels, const Scaling& scaling, const Rect& area);

private:
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    void* visual_ = nullptr;
    int depth_ = 0;
    unsigned long colour_map_ = 0;
    _XGC* gc_ = nullptr;
    // The visual's pixel value of each palette colour, then of black.
    std::array<unsigned long, kPalette.size() + 1> colours_{};
    // The colours allocated in the colour map, to be given back.
    std::vector<unsigned long> allocated_;
};

}  // namespace gfx

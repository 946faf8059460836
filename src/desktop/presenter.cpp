#include "desktop/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "desktop/desktop_exit.h"
#include "desktop/scaling.h"
#include "desktop/window_pixels.h"
#include "draw/changed_rect.h"
#include "draw/framebuffer.h"
#include "draw/palette.h"
#include "icon_pixels.h"
#include "platform/diagnostic.h"

namespace gfx {

namespace {

// The program's icon, drawn while it was built, in place of the window manager's default.
void set_icon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSizePx, kIconSizePx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    auto* row = static_cast<Uint8*>(icon->pixels);
    for (int y = 0; y < kIconSizePx; ++y, row += icon->pitch) {
        auto* pixel = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < kIconSizePx; ++x) {
            const Rgb& c = kPalette[kIconPixels[static_cast<std::size_t>(y) * kIconSizePx + x]];
            pixel[x] = SDL_MapRGBA(icon->format, c.r, c.g, c.b, 255);
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The most pixels a window may have and still be shown: its surface is as large as the window,
// whatever is presented, and one of 23171 x 23171 is more than SDL can allocate (Out of memory).
// 8192 x 8192 at 4 bytes a pixel is 256 MB, and more than any display of today.
constexpr long long kMostWindowPixels = 8192LL * 8192;

// SDL 2 has a window surface for the formats it knows, of 2 or 4 bytes a pixel.
bool surface_for(Uint32 format) {
    return format != SDL_PIXELFORMAT_UNKNOWN && (SDL_BYTESPERPIXEL(format) == 2 || SDL_BYTESPERPIXEL(format) == 4);
}

}  // namespace

void Presenter::open(const char* title, int scale, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidthPx * scale,
                               kHeightPx * scale, flags);
    if (window_ == nullptr) sdl_failed("cannot create the window");
    set_icon(window_);
    SDL_SetWindowMinimumSize(window_, kWidthPx, kHeightPx);
    // Where SDL has no window surface (an X display of 8 or 30 bits), the picture goes through Xlib.
    const Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (!surface_for(format) && !x11_.open(window_)) {
        say(std::string("cannot show the window: SDL has no surface for its pixel format ") +
            SDL_GetPixelFormatName(format));
        throw DesktopExit{1};
    }
}

void Presenter::close() {
    x11_.close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    shown_ = false;
    exposed_ = false;
    last_shown_.clear();
}

void Presenter::present(const std::uint8_t* pixels) {
    // Shown only now, so that the window appears once, with its first picture.
    if (!shown_) SDL_ShowWindow(window_);
    shown_ = true;
    int width_px = 0;
    int height_px = 0;
    SDL_GetWindowSizeInPixels(window_, &width_px, &height_px);
    if (static_cast<long long>(width_px) * height_px > kMostWindowPixels) {
        // Too large to be shown: the window keeps what it has, and the session goes on, to be
        // shown whole once the window is smaller again.
        exposed_ = false;
        last_shown_.clear();
        return;
    }
    // After a resize SDL hands out a new surface of the new size.
    SDL_Surface* surface = x11_.is_open() ? nullptr : SDL_GetWindowSurface(window_);
    if (!x11_.is_open() && surface == nullptr) sdl_failed("cannot get the window surface");
    if (surface != nullptr) {
        width_px = surface->w;
        height_px = surface->h;
    }
    const bool whole = exposed_ || surface != last_surface_ || width_px != last_width_px_ ||
                       height_px != last_height_px_ || last_shown_.empty();
    const Scaling scaling = scaling_for(width_px, height_px);
    const Rect area = whole ? Rect::sized(0, 0, width_px, height_px)
                            : window_area(scaling, changed_rect(last_shown_.data(), pixels), width_px, height_px);
    exposed_ = false;
    if (area.empty()) return;
    if (surface != nullptr) {
        show_on(*surface, pixels, scaling, area);
    } else if (!x11_.show(pixels, scaling, area)) {
        say("cannot show the window: the X server took no picture of it");
        throw DesktopExit{1};
    }
    last_shown_.assign(pixels, pixels + static_cast<std::size_t>(kWidthPx) * kHeightPx);
    last_surface_ = surface;
    last_width_px_ = width_px;
    last_height_px_ = height_px;
}

void Presenter::show_on(SDL_Surface& surface, const std::uint8_t* pixels, const Scaling& scaling, const Rect& area) {
    std::array<unsigned long, kPalette.size() + 1> colours{};
    for (std::size_t i = 0; i <= kPalette.size(); ++i) {
        const Rgb c = i < kPalette.size() ? kPalette[i] : Rgb{0, 0, 0};
        colours[i] = SDL_MapRGB(surface.format, c.r, c.g, c.b);
    }
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) sdl_failed("cannot lock the window surface");
    const WindowPixels target{static_cast<std::uint8_t*>(surface.pixels), surface.pitch};
    if (surface.format->BytesPerPixel == 4) {
        write_window_pixels<Uint32>(pixels, target, colours, scaling, area);
    } else {
        write_window_pixels<Uint16>(pixels, target, colours, scaling, area);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    const SDL_Rect rect{area.x1, area.y1, area.width(), area.height()};
    if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) sdl_failed("cannot show the window");
}

void Presenter::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        say(std::string("cannot switch ") + (full ? "back to the window" : "to full screen") + ": " + SDL_GetError());
    }
    exposed_ = true;
}

}  // namespace gfx

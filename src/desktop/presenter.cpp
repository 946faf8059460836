#include "desktop/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "desktop/desktop_exit.h"
#include "desktop/scaling.h"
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

// Writes the window pixels of `area` from the screen as `scaling` places it, nearest neighbour,
// the border black.
template <typename Pixel>
void blit(const std::uint8_t* pixels, const SDL_Surface& surface, const Scaling& scaling, const Rect& area) {
    std::array<Pixel, kPalette.size()> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const Rgb& c = kPalette[i];
        colours[i] = static_cast<Pixel>(SDL_MapRGB(surface.format, c.r, c.g, c.b));
    }
    const Pixel black = static_cast<Pixel>(SDL_MapRGB(surface.format, 0, 0, 0));
    const int width = area.width();
    std::vector<int> column(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) column[static_cast<std::size_t>(i)] = scaling.screen_x(area.x1 + i);

    auto* base = static_cast<Uint8*>(surface.pixels);
    for (int y = area.y1; y <= area.y2; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(base + static_cast<std::ptrdiff_t>(y) * surface.pitch) + area.x1;
        const int sy = scaling.screen_y(y);
        if (sy < 0) {
            std::fill(row, row + width, black);
            continue;
        }
        // The rows of one screen row after its first are copies of the one above.
        if (y > area.y1 && scaling.screen_y(y - 1) == sy) {
            const Uint8* above = base + static_cast<std::ptrdiff_t>(y - 1) * surface.pitch;
            std::memcpy(row, reinterpret_cast<const Pixel*>(above) + area.x1,
                        sizeof(Pixel) * static_cast<std::size_t>(width));
            continue;
        }
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(sy) * kWidthPx;
        for (int i = 0; i < width; ++i) {
            const int sx = column[static_cast<std::size_t>(i)];
            row[i] = sx < 0 ? black : colours[src[sx]];
        }
    }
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
}

void Presenter::close() {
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
    // After a resize SDL hands out a new surface of the new size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) sdl_failed("cannot get the window surface");
    const int bytes = surface->format->BytesPerPixel;
    if (bytes != 4 && bytes != 2) {
        say(std::string("cannot show the window: its pixel format ") + SDL_GetPixelFormatName(surface->format->format) +
            " is not supported");
        throw DesktopExit{1};
    }
    const bool whole = exposed_ || surface != last_surface_ || surface->w != last_width_px_ ||
                       surface->h != last_height_px_ || last_shown_.empty();
    const Scaling scaling = scaling_for(surface->w, surface->h);
    const Rect area = whole ? Rect::sized(0, 0, surface->w, surface->h)
                            : window_area(scaling, changed_rect(last_shown_.data(), pixels), surface->w, surface->h);
    exposed_ = false;
    if (area.empty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) sdl_failed("cannot lock the window surface");
    if (bytes == 4) {
        blit<Uint32>(pixels, *surface, scaling, area);
    } else {
        blit<Uint16>(pixels, *surface, scaling, area);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{area.x1, area.y1, area.width(), area.height()};
    if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) sdl_failed("cannot show the window");
    last_shown_.assign(pixels, pixels + static_cast<std::size_t>(kWidthPx) * kHeightPx);
    last_surface_ = surface;
    last_width_px_ = surface->w;
    last_height_px_ = surface->h;
}

void Presenter::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        say(std::string("cannot switch ") + (full ? "back to the window" : "to full screen") + ": " + SDL_GetError());
    }
    exposed_ = true;
}

}  // namespace gfx

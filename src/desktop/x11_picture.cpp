/*
 * Draws into an SDL window by Xlib calls on the display and window handles that SDL gives out.
 * Opening it turns the palette, with black added at the end, into pixel values of the window's
 * visual, once; each later show() only looks them up while filling a temporary image of the
 * changed rectangle. The display pointer doubles as the open flag, so show() needs a successful
 * open() before it, and close() gives back the colours and the graphics context.
 */
#include "desktop/x11_picture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <vector>

#include "desktop/window_pixels.h"

namespace gfx {

namespace {

// A channel of 8 bits as a visual's mask holds it, scaled to the mask's width.
unsigned long channel(std::uint8_t value, unsigned long mask) {
    // Without a set bit the shift would be the full width of the type, which is undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    // Adding 127 rounds to the nearest step: for mask 0xF800, max is 31 and 128 gives (3968 + 127)
    // / 255 = 16, shifted by 11 to 0x8000.
    return ((value * max + 127) / 255) << shift;
}

// The entry of a full colour map nearest to `c`.
unsigned long nearest_entry(Display* display, Colormap map, int entries, Rgb c) {
    std::vector<XColor> colours(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) colours[static_cast<std::size_t>(i)].pixel = static_cast<unsigned long>(i);
    XQueryColors(display, map, colours.data(), entries);
    unsigned long best = 0;
    // Negative until the first entry is measured; on a tie the lower entry stays.
    long long best_distance = -1;
    for (const XColor& colour : colours) {
        const long long dr = colour.red / 257 - c.r;
        const long long dg = colour.green / 257 - c.g;
        const long long db = colour.blue / 257 - c.b;
        const long long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = colour.pixel;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace

bool X11Picture::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    // Members are set only after both queries succeed, so a failed first open leaves the object
    // closed.
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    colour_map_ = attributes.colormap;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    for (std::size_t i = 0; i <= kPalette.size(); ++i) {
        const Rgb c = i < kPalette.size() ? kPalette[i] : Rgb{0, 0, 0};
        if (attributes.visual->c_class == TrueColor || attributes.visual->c_class == DirectColor) {
            colours_[i] = channel(c.r, attributes.visual->red_mask) | channel(c.g, attributes.visual->green_mask) |
                          channel(c.b, attributes.visual->blue_mask);
            continue;
        }
        // A colour map gives the nearest it can hold; a full one, the nearest it has.
        XColor colour{};
        // X channels have 16 bits: 257 takes 255 to exactly 65535.
        colour.red = static_cast<unsigned short>(c.r * 257);
        colour.green = static_cast<unsigned short>(c.g * 257);
        colour.blue = static_cast<unsigned short>(c.b * 257);
        colour.flags = DoRed | DoGreen | DoBlue;
        if (XAllocColor(display_, colour_map_, &colour)) {
            // Only allocated entries are listed: those from nearest_entry() are not ours to free.
            allocated_.push_back(colour.pixel);
            colours_[i] = colour.pixel;
        } else {
            colours_[i] = nearest_entry(display_, colour_map_, attributes.visual->map_entries, c);
        }
    }
    return true;
}

void X11Picture::close() {
    // Makes a second call harmless, such as the destructor's after an explicit close. The
    // connection itself stays open, being SDL's.
    if (display_ == nullptr) return;
    if (!allocated_.empty()) {
        XFreeColors(display_, colour_map_, allocated_.data(), static_cast<int>(allocated_.size()), 0);
    }
    allocated_.clear();
    XFreeGC(display_, gc_);
    display_ = nullptr;
}

bool X11Picture::show(const std::uint8_t* pixels, const Scaling& scaling, const Rect& area) {
    XImage* image =
        XCreateImage(display_, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()), 32, 0);
    if (image == nullptr) return false;
    // Written in this machine's order, which Xlib turns into the server's.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // From malloc, since XDestroyImage frees the data along with the image.
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * area.height()));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return false;
    }
    // The negative offsets put the area's corner at the image's start: with x1 = 100, window
    // column 100 lands in column 0.
    const WindowPixels target{reinterpret_cast<std::uint8_t*>(image->data), image->bytes_per_line, -area.x1, -area.y1};
    bool written = true;
    switch (image->bits_per_pixel) {
        case 8: write_window_pixels<std::uint8_t>(pixels, target, colours_, scaling, area); break;
        case 16: write_window_pixels<std::uint16_t>(pixels, target, colours_, scaling, area); break;
        case 32: write_window_pixels<std::uint32_t>(pixels, target, colours_, scaling, area); break;
        // Other pixel sizes, such as packed 24 bits, have no writer, so nothing is put and the
        // caller gets false.
        default: written = false;
    }
    if (written) {
        XPutImage(display_, window_, gc_, image, 0, 0, area.x1, area.y1, static_cast<unsigned>(area.width()),
                  static_cast<unsigned>(area.height()));
        // Xlib buffers requests; without this the picture could wait there until a later call.
        XFlush(display_);
    }
    XDestroyImage(image);
    return written;
}

}  // namespace gfx

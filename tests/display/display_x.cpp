// The X side of the display test:
//   display_x title WINDOW                  prints the window's title (_NET_WM_NAME, UTF-8)
//   display_x icon WINDOW PNG               exit 0 when the window's icon (_NET_WM_ICON) is PNG
//   display_x shrunk WINDOW PNG SECONDS     waits until the window, smaller than the screen,
//                                           shows the 640 x 480 PNG shrunk to fit it, nearest
//                                           neighbour, centred, black around it
// Exit codes: 0 done, 1 not so (within the time), 2 a wrong command line or PNG.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int x_error_code = 0;
// Xlib's default handler ends the process on an error reply. This one returns, so a request on a
// window that has gone makes its Xlib call report failure, which the callers turn into exit code
// 1. Xlib ignores the value returned here.
int on_x_error(Display*, XErrorEvent* event) {
    x_error_code = event->error_code;
    return 0;
}

struct Picture {
    int width = 0;
    int height = 0;
    // Row by row from the top: the pixel at (x, y) is rgb[y * width + x], and the size is width *
    // height.
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

// Decodes through libpng's simplified API. `out` is written only after the whole file has been
// decoded, so a failed read leaves it as it was.
bool read_png(const char* path, Picture& out) {
    png_image image{};
    // libpng refuses an image whose version is not set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    // Set between begin and finish, this asks for three 8-bit samples a pixel whatever the file
    // holds. PNG_IMAGE_SIZE depends on it, so the buffer must be sized afterwards.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding; the loop below relies on it when it
    // takes pixel i from byte 3 * i.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
    for (std::size_t i = 0; i < out.rgb.size(); ++i) {
        out.rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    }
    return true;
}

// Scales one colour channel of an X pixel to 0..255, whatever its width; the mask's bits must be
// adjacent. With mask 0xF800 the largest value is 31, so 16 becomes 16 * 255 / 31 = 131. An empty
// mask returns early, since it would lead to an oversized shift and a division by zero.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

int title(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    // The length counts 32-bit units, so at most 4096 bytes of title are read. For a property that
    // does not exist the call still returns Success but leaves data null, hence the second test.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success ||
        data == nullptr) {
        std::cerr << "display_x: the window has no _NET_WM_NAME\n";
        return 1;
    }
    std::cout << std::string(reinterpret_cast<const char*>(data), count) << '\n';
    XFree(data);
    return 0;
}

int icon(Display* display, Window window, const Picture& want) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    // Asking for XA_CARDINAL makes a property of another type come back without items, which count
    // < 2 catches. Two items are the least that can be read as a width and a height.
    if (XGetWindowProperty(display, window, property, 0, 1L << 22, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        data == nullptr || count < 2) {
        std::cerr << "display_x: the window has no icon of its own\n";
        return 1;
    }
    // Format 32 comes as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    // The property starts with width and height, followed by the pixels row by row. Only the first
    // image in it is compared.
    const int w = static_cast<int>(values[0]);
    const int h = static_cast<int>(values[1]);
    int code = 0;
    // Guards the loop below: a 32 x 32 icon needs 2 + 1024 = 1026 items. With code set to 1 the
    // loop does not run, so neither `values` nor want.rgb is read past its end.
    if (w != want.width || h != want.height || count < 2 + static_cast<unsigned long>(w) * h) {
        std::cerr << "display_x: the icon is " << w << " x " << h << ", not " << want.width << " x " << want.height
                  << '\n';
        code = 1;
    }
    for (int i = 0; code == 0 && i < w * h; ++i) {
        // Format 32 items come as longs, of which only the low 32 bits count.
        const unsigned long argb = values[2 + i] & 0xFFFFFFFFUL;
        // A pixel must be fully opaque as well as of the right colour.
        if ((argb >> 24) != 0xFF || (argb & 0xFFFFFF) != want.rgb[static_cast<std::size_t>(i)]) {
            std::cerr << "display_x: icon pixel (" << i % w << ", " << i / w << ") is " << std::hex << argb << ", not "
                      << want.rgb[static_cast<std::size_t>(i)] << std::dec << " as in the PNG\n";
            code = 1;
        }
    }
    XFree(data);
    return code;
}

// "" when the window shows `want` shrunk to its size, else the first difference.
std::string shrunk_difference(Display* display, Window window, const Picture& want) {
    XWindowAttributes attributes;
    x_error_code = 0;
    // IsViewable also requires the window's ancestors to be mapped. XGetImage fails on a window
    // that is not viewable.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return "the window is not shown";
    }
    const int w = attributes.width;
    const int h = attributes.height;
    // One smaller side is enough to force shrinking; a window at least as large both ways has
    // nothing for this check.
    if (w >= want.width && h >= want.height) return "the window is " + std::to_string(w) + " x " + std::to_string(h);
    XImage* image =
        XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    // The window may have gone, or lie partly off the screen, since its attributes were read.
    if (image == nullptr) return "the window cannot be read";
    // The whole picture, its proportions kept, as large as the window allows.
    const bool by_width = w * want.height <= h * want.width;
    // For a 500 x 300 window and a 640 x 480 picture, 500 * 480 exceeds 300 * 640, so the height
    // decides: 400 x 300 is shown, with left = 50 and top = 0.
    const int shown_w = by_width ? w : h * want.width / want.height;
    const int shown_h = by_width ? w * want.height / want.width : h;
    const int left = (w - shown_w) / 2;
    const int top = (h - shown_h) / 2;
    std::string diff;
    for (int y = 0; y < h && diff.empty(); ++y) {
        for (int x = 0; x < w && diff.empty(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const std::uint32_t seen = (channel(p, image->red_mask) << 16) | (channel(p, image->green_mask) << 8) |
                                       channel(p, image->blue_mask);
            const bool inside = x >= left && x < left + shown_w && y >= top && y < top + shown_h;
            // Integer division picks the source pixel: in a picture shown 400 wide, column 399
            // takes source column 399 * 640 / 400 = 638.
            const std::uint32_t expected =
                inside ? want.rgb[static_cast<std::size_t>((y - top) * want.height / shown_h) * want.width +
                                  static_cast<std::size_t>((x - left) * want.width / shown_w)]
                       : 0;
            if (seen != expected) {
                diff = "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs in a window of " +
                       std::to_string(w) + " x " + std::to_string(h);
            }
        }
    }
    XDestroyImage(image);
    return diff;
}

int usage() {
    std::cerr << "usage: display_x title WINDOW | icon WINDOW PNG | shrunk WINDOW PNG SECONDS\n";
    return 2;
}

int run(Display* display, int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    char* end = nullptr;
    // Base 0 accepts decimal and 0x forms. Trailing characters are refused through `end`, and an
    // empty argument through the zero it yields.
    const Window window = std::strtoul(argv[2], &end, 0);
    if (*end != '\0' || window == 0) return usage();
    if (command == "title" && argc == 3) return title(display, window);
    Picture want;
    // A title command with extra arguments also comes this far; it ends in usage() whether or not
    // its next argument is a readable PNG.
    if (argc < 4 || !read_png(argv[3], want)) return usage();
    if (command == "icon" && argc == 4) return icon(display, window, want);
    if (command == "shrunk" && argc == 5) {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(std::atoi(argv[4]));
        std::string diff;
        // The window is compared before the clock is looked at, so even a time of 0 seconds gives
        // one look. The last difference found is the one reported.
        while (!(diff = shrunk_difference(display, window, want)).empty() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (diff.empty()) return 0;
        std::cerr << "display_x: " << diff << '\n';
        return 1;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "display_x: cannot open the display " << XDisplayName(nullptr) << '\n';
        return 1;
    }
    // Must be in place before run() sends requests that name a window which may not exist.
    XSetErrorHandler(on_x_error);
    const int code = run(display, argc, argv);
    XCloseDisplay(display);
    return code;
}

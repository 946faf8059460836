/*
 * Implements the global drawing calls on a framebuffer in memory. Two function-local statics hold
 * everything: the platform, with framebuffer, keys, fonts and device, and the drawing state, with
 * viewport, colour and text style. Each drawing call builds a canvas from the current state and
 * draws through it, while pacing, pauses and opening go to the device. INITGRAPH with DETECT only
 * probes; a call with another driver value opens the device and resets the state.
 */
#include "gfx/grafica.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "gfx/platform.h"
#include "gfx/raster.h"

namespace gfx {

namespace {

constexpr std::int16_t kDriver = 1;
constexpr std::int16_t kMode = 0;

// Stands in until use_device installs a device, so platform().dev is never null and callers need
// no check.
class NoDevice final : public Device {
public:
    void probe() override {}
    void open() override {}
    void close(const Framebuffer&) override {}
    void poll(Framebuffer&, KeyQueue&) override {}
    // No key can ever arrive here, so waiting ends the run with code 0 instead of hanging.
    void wait(Framebuffer&, KeyQueue&) override { throw Stop{0}; }
    void delay(Framebuffer&, KeyQueue&, int) override {}
    void figure_begin(long long) override {}
    void figure_pass(Framebuffer&, KeyQueue&) override {}
};

struct Surface {
    Rect viewport = kScreenRect;
    bool clip = true;
    std::uint8_t colour = 15;
    int pos_x = 0;
    int pos_y = 0;
    FontId font = FontId::Small;
    int text_size = 4;
    bool open = false;
    // Scratch space for OUTTEXTXY, kept between calls to reuse its memory.
    std::vector<Segment> segments;
};

Surface& surface() {
    static Surface s;
    return s;
}

Canvas canvas() {
    const Surface& s = surface();
    // The origin is the viewport's corner in both cases. With clipping off, drawing may leave the
    // viewport but is still bounded by the screen.
    return Canvas{platform().fb, s.viewport.x1, s.viewport.y1, s.clip ? s.viewport : kScreenRect};
}

bool fonts_ready() { return platform().fonts.loaded(); }

const HersheyFont& current_font() { return platform().fonts.get(surface().font); }

}  // namespace

Platform& platform() {
    static Platform p{Framebuffer{}, KeyQueue{}, FontSet{}, std::make_unique<NoDevice>()};
    return p;
}

void use_device(std::unique_ptr<Device> dev) {
    // A null device puts the empty one back.
    platform().dev = dev ? std::move(dev) : std::make_unique<NoDevice>();
}

Device& device() { return *platform().dev; }

const Framebuffer& screen() { return platform().fb; }

void figure_begin(long long passes) { platform().dev->figure_begin(passes); }

void figure_pass() { platform().dev->figure_pass(platform().fb, platform().keys); }

}  // namespace gfx

using namespace gfx;

void INITGRAPH(std::int16_t& driver, std::int16_t& mode, const std::string& directory) {
    Platform& p = platform();
    // Fonts load before the device is probed or opened, so a bad font file stops the run with code
    // 1 first. An empty directory leaves the fonts as they are.
    if (!directory.empty()) {
        try {
            p.fonts.load(directory);
        } catch (const FontError& e) {
            std::cerr << "curvisca: " << e.what() << '\n';
            throw Stop{1};
        }
    }
    if (driver == DETECT) {
        p.dev->probe();
        // DETECT is replaced by a real driver number, so passing the same variable again goes on
        // to open the device.
        driver = kDriver;
        mode = kMode;
        return;
    }
    Surface& s = surface();
    // Viewport, colour, text style and position return to their defaults, and keys typed earlier
    // are dropped along with the old picture.
    s = Surface{};
    p.fb.clear();
    p.keys.clear();
    p.dev->open();
    s.open = true;
    mode = kMode;
}

void CLOSEGRAPH() {
    Surface& s = surface();
    // Only an open surface reaches the device, so a second call does nothing.
    if (s.open) platform().dev->close(platform().fb);
    s.open = false;
}

void RESTORECRTMODE() { CLOSEGRAPH(); }

int GETMAXX() { return kWidthPx - 1; }

int GETMAXY() { return kHeightPx - 1; }

void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip) {
    // An inverted or off-screen rectangle is ignored whole: the old viewport, clipping and
    // position stay.
    if (x1 < 0 || x1 > x2 || x2 > GETMAXX() || y1 < 0 || y1 > y2 || y2 > GETMAXY()) return;
    Surface& s = surface();
    s.viewport = Rect{x1, y1, x2, y2};
    s.clip = clip;
    s.pos_x = 0;
    s.pos_y = 0;
}

// Fills the viewport whether clipping is on or not, and leaves the position alone.
void CLEARVIEWPORT() { platform().fb.fill(surface().viewport, 0); }

void SETCOLOR(int colour) { surface().colour = static_cast<std::uint8_t>(colour & 0x0F); }

void PUTPIXEL(int x, int y, int colour) {
    Canvas c = canvas();
    draw_pixel(c, x, y, static_cast<std::uint8_t>(colour & 0x0F));
}

void MOVETO(int x, int y) {
    surface().pos_x = x;
    surface().pos_y = y;
}

void LINE(int x1, int y1, int x2, int y2) {
    Canvas c = canvas();
    draw_line(c, x1, y1, x2, y2, surface().colour);
}

void RECTANGLE(int x1, int y1, int x2, int y2) {
    LINE(x1, y1, x2, y1);
    LINE(x2, y1, x2, y2);
    LINE(x2, y2, x1, y2);
    LINE(x1, y2, x1, y1);
}

void CIRCLE(int x, int y, int radius) {
    Canvas c = canvas();
    draw_circle(c, x, y, radius, surface().colour);
}

void SETTEXTSTYLE(int font, int /*direction*/, int size) {
    Surface& s = surface();
    // An unknown font number keeps the current font, but the size still changes.
    if (font == TRIPLEXFONT || font == SMALLFONT || font == GOTHICFONT) s.font = static_cast<FontId>(font);
    s.text_size = size;
}

void OUTTEXTXY(int x, int y, const std::string& text) {
    if (!fonts_ready()) return;
    Surface& s = surface();
    s.segments.clear();
    text_segments(current_font(), s.text_size, text, s.segments);
    Canvas c = canvas();
    for (const Segment& g : s.segments) {
        // Added in 64 bits, so a position near the int limit cannot overflow.
        draw_line(c, static_cast<long long>(x) + g.x1, static_cast<long long>(y) + g.y1,
                  static_cast<long long>(x) + g.x2, static_cast<long long>(y) + g.y2, s.colour);
    }
}

// Without fonts, text measures 0 and OUTTEXTXY draws nothing, so centring code still works.
int TEXTWIDTH(const std::string& text) { return fonts_ready() ? text_width(current_font(), surface().text_size, text) : 0; }

int TEXTHEIGHT(const std::string&) { return fonts_ready() ? text_height(current_font(), surface().text_size) : 0; }

void DELAY(int ms) { platform().dev->delay(platform().fb, platform().keys, ms); }

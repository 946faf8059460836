/*
 * Carries out the drawing calls on one shared framebuffer. A call combines the pen's state with
 * the framebuffer into a canvas, lets the raster draw there and, for lines, circles, texts and
 * figures, hands the same shape in screen pixels to the scene record when one is kept. The device
 * gets the framebuffer along with texts, figure passes and delays. INITGRAPH works in two steps: a
 * call with DETECT probes the device, and a later one with the driver it gave back resets the
 * state and opens the screen.
 */
#include "surface/grafica.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "draw/raster.h"
#include "platform/diagnostic.h"
#include "surface/state.h"

namespace gfx {

namespace {

// Must differ from DETECT, which is 0: INITGRAPH tells its two steps apart by this value.
constexpr std::int16_t kDriver = 1;
constexpr std::int16_t kMode = 0;

// INITGRAPH assigns a fresh Pen when it opens the screen, so a default changed here also changes
// the state after each opening. Snapshots copy the whole struct, the open flag included.
struct Pen {
    Rect viewport = kScreenRect;
    bool clip = true;
    std::uint8_t colour = 15;
    int pos_x = 0;
    int pos_y = 0;
    FontId font = FontId::kSmall;
    int text_size = 4;
    bool open = false;
};

// Made before any code runs, so that the many calls of a figure's passes need no check that it is.
constinit Pen the_pen;

Pen& pen() { return the_pen; }

// Built anew for each call from the current pen. With clipping off only the clip widens to the
// screen; the origin stays at the viewport's corner.
Canvas canvas(SurfaceState& p) {
    const Pen& s = pen();
    return Canvas{p.fb, s.viewport.x1, s.viewport.y1, s.clip ? s.viewport : kScreenRect};
}

Canvas canvas() { return canvas(surface_state()); }

bool fonts_ready() { return surface_state().fonts.loaded(); }

const HersheyFont& current_font() { return surface_state().fonts.get(pen().font); }

}  // namespace

// Made on first use with a plain Device, and use_device puts another plain one in place of null,
// so dev can be used without a check.
SurfaceState& surface_state() {
    static SurfaceState p{Framebuffer{}, KeyQueue{}, FontSet{}, std::make_unique<Device>(), {}, {}, nullptr};
    return p;
}

void use_device(std::unique_ptr<Device> dev) {
    surface_state().dev = dev ? std::move(dev) : std::make_unique<Device>();
    // A run stopped while the screen was open never closed it; the new device has opened nothing.
    pen().open = false;
}

const Framebuffer& screen() { return surface_state().fb; }

Framebuffer& drawable_screen() { return surface_state().fb; }

Canvas viewport_canvas() { return canvas(); }

// On the heap: a screen is 300 KB, more than a small stack holds.
struct ScreenSnapshot::Saved {
    Framebuffer fb;
    Pen pen;
    // What the record kept of the screen, when one is kept: put back with it.
    std::unique_ptr<SceneRecord> record;
};

// The record is copied because later drawing goes on changing the kept one.
ScreenSnapshot::ScreenSnapshot() : saved_(std::make_unique<Saved>(Saved{surface_state().fb, pen(), nullptr})) {
    if (const SceneRecord* record = surface_state().scene.get()) saved_->record = record->copy();
}

ScreenSnapshot::~ScreenSnapshot() = default;

void ScreenSnapshot::restore() const {
    std::copy(saved_->fb.data(), saved_->fb.data() + static_cast<std::size_t>(kWidthPx) * kHeightPx,
              surface_state().fb.pixels_for_write());
    pen() = saved_->pen;
    // Copied again rather than moved, so that one snapshot can be restored several times. If no
    // record is kept now, or none was at the snapshot, the present state of the record is left
    // alone.
    if (surface_state().scene != nullptr && saved_->record != nullptr) surface_state().scene = saved_->record->copy();
}

void figure_begin(long long passes, const sound::FigureCase& figure, const FigurePlot& plot) {
    if (SceneRecord* record = surface_state().scene.get()) {
        const Canvas c = canvas();
        FigurePlot on_screen = plot;
        // The caller's centre counts from the viewport's corner, the record's from the screen's:
        // with the corner at (200, 1), a centre of (220, 200) is recorded as (420, 201).
        on_screen.centre_x += c.origin_x;
        on_screen.centre_y += c.origin_y;
        record->figure_begin({figure, on_screen, passes, 0, c.clip});
    }
    surface_state().dev->figure_begin(passes, figure);
}

void curve_drawn(int omega1, int omega2, double phase, double a1_px, double a2_px, int cx, int cy,
                 std::uint8_t colour) {
    SceneRecord* record = surface_state().scene.get();
    if (record == nullptr) return;
    const Canvas c = canvas();
    // Widened before the addition, so that a centre far off the screen cannot overflow an int.
    record->curve({omega1, omega2, phase, a1_px, a2_px, c.origin_x + static_cast<long long>(cx),
                   c.origin_y + static_cast<long long>(cy), c.clip, colour});
}

void figure_pass() {
    SurfaceState& p = surface_state();
    if (SceneRecord* record = p.scene.get()) record->figure_pass();
    p.dev->figure_pass(p.fb, p.keys);
}

void live_sound(const sound::LiveFigure* figure) { surface_state().dev->live_sound(figure); }

}  // namespace gfx

using namespace gfx;

void INITGRAPH(std::int16_t& driver, std::int16_t& mode, const std::string& directory) {
    SurfaceState& p = surface_state();
    if (!directory.empty()) {
        try {
            p.fonts.load(directory);
        } catch (const FontError& e) {
            // The reason is told before the throw, as Stop carries only how the run ends;
            // run_on_device catches it.
            say(e.what());
            throw Stop{1};
        }
    }
    // Returns before the pen, the pixels, the keys or the record are touched.
    if (driver == DETECT) {
        p.dev->probe();
        driver = kDriver;
        mode = kMode;
        return;
    }
    Pen& s = pen();
    // Whatever an earlier screen left goes: pen, pixels, typed-ahead keys and recorded items. The
    // open flag is set only after the device's open() has returned, so if that throws, CLOSEGRAPH
    // has nothing to close.
    s = Pen{};
    p.fb.clear();
    p.keys.clear();
    if (p.scene != nullptr) p.scene->clear();
    p.dev->open();
    s.open = true;
    mode = kMode;
}

void CLOSEGRAPH() {
    Pen& s = pen();
    // Closing twice, or calling RESTORECRTMODE after this, reaches the device once only.
    if (s.open) surface_state().dev->close(surface_state().fb);
    s.open = false;
}

void RESTORECRTMODE() { CLOSEGRAPH(); }

int GETMAXX() { return kWidthPx - 1; }

int GETMAXY() { return kHeightPx - 1; }

void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip) {
    // Both corners belong to the viewport, so x1 == x2 is a column one pixel wide.
    if (x1 < 0 || x1 > x2 || x2 > GETMAXX() || y1 < 0 || y1 > y2 || y2 > GETMAXY()) return;
    Pen& s = pen();
    s.viewport = Rect{x1, y1, x2, y2};
    s.clip = clip;
    s.pos_x = 0;
    s.pos_y = 0;
}

void CLEARVIEWPORT() {
    // Fills the viewport's own rectangle even when clipping is off, and leaves the current
    // position where it was.
    surface_state().fb.fill(pen().viewport, 0);
    if (SceneRecord* record = surface_state().scene.get()) record->wipe(pen().viewport);
}

// Keeps the low four bits: 16 becomes 0 and -1 becomes 15.
void SETCOLOR(int colour) { pen().colour = static_cast<std::uint8_t>(colour & 0x0F); }

// Unlike LINE and CIRCLE, leaves nothing in the scene record.
void PUTPIXEL(int x, int y, int colour) {
    Canvas c = canvas();
    draw_pixel(c, x, y, static_cast<std::uint8_t>(colour & 0x0F));
}

void MOVETO(int x, int y) {
    pen().pos_x = x;
    pen().pos_y = y;
}

void LINE(int x1, int y1, int x2, int y2) {
    Canvas c = canvas();
    draw_line(c, x1, y1, x2, y2, pen().colour);
    if (SceneRecord* record = surface_state().scene.get()) {
        record->line({c.origin_x + static_cast<long long>(x1), c.origin_y + static_cast<long long>(y1),
                      c.origin_x + static_cast<long long>(x2), c.origin_y + static_cast<long long>(y2), c.clip,
                      pen().colour});
    }
}

void RECTANGLE(int x1, int y1, int x2, int y2) {
    // Going through LINE puts four separate lines in the record.
    LINE(x1, y1, x2, y1);
    LINE(x2, y1, x2, y2);
    LINE(x2, y2, x1, y2);
    LINE(x1, y2, x1, y1);
}

void CIRCLE(int x, int y, int radius) {
    // Looked up once: a figure's markers make four circles a pass.
    SurfaceState& p = surface_state();
    Canvas c = canvas(p);
    draw_circle(c, x, y, radius, pen().colour);
    if (SceneRecord* record = p.scene.get()) {
        record->circle({c.origin_x + static_cast<long long>(x), c.origin_y + static_cast<long long>(y), radius, c.clip,
                        pen().colour});
    }
}

void SETTEXTSTYLE(int font, int /*direction*/, int size) {
    Pen& s = pen();
    // An unknown font number keeps the font in use, but the size below is taken either way.
    if (font == TRIPLEXFONT || font == SMALLFONT || font == GOTHICFONT) s.font = static_cast<FontId>(font);
    s.text_size = size;
}

void OUTTEXTXY(int x, int y, const std::string& text) {
    // Until fonts are loaded a text is neither drawn, recorded nor passed to the device, and
    // TEXTWIDTH and TEXTHEIGHT give 0.
    if (!fonts_ready()) return;
    Pen& s = pen();
    // Kept from text to text, so that its room is made once.
    static std::vector<Segment> segments;
    segments.clear();
    text_segments(current_font(), s.text_size, text, segments);
    Canvas c = canvas();
    // The strokes' box on the screen, for the device's text twin and the scene.
    const Rect box = draw_segments(c, x, y, segments, s.colour);
    const long long ax = c.origin_x + static_cast<long long>(x), ay = c.origin_y + static_cast<long long>(y);
    if (SceneRecord* record = surface_state().scene.get()) {
        record->text({ax, ay, s.font, s.text_size, text, c.clip, s.colour, box});
    }
    surface_state().dev->text_drawn(surface_state().fb, static_cast<int>(ax), static_cast<int>(ay), box, s.colour,
                                    text);
}

int TEXTWIDTH(const std::string& text) { return fonts_ready() ? text_width(current_font(), pen().text_size, text) : 0; }

int TEXTHEIGHT(const std::string&) { return fonts_ready() ? text_height(current_font(), pen().text_size) : 0; }

void DELAY(int ms) { surface_state().dev->delay(surface_state().fb, surface_state().keys, ms); }

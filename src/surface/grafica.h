#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "draw/framebuffer.h"
#include "draw/raster.h"
#include "platform/device.h"
#include "surface/scene_record.h"

// The graphics surface the program draws on: one 640 x 480 screen of 16 colours with one
// current viewport. Coordinates are pixels relative to the viewport's upper-left corner;
// with clipping on nothing is drawn outside the viewport, with it off drawing still stops at
// the screen's edge. Colours are taken modulo 16.

constexpr std::int16_t DETECT = 0;
constexpr int TRIPLEXFONT = 1;
constexpr int SMALLFONT = 2;
constexpr int GOTHICFONT = 4;
constexpr int HORIZDIR = 0;

// Opens the screen. With `driver` DETECT the surface only makes sure a screen can be had and
// loads its fonts from `directory`, showing nothing; it gives back the driver and mode found.
// With that driver the screen opens for good; an empty directory keeps the fonts loaded.
// Afterwards: whole screen as viewport with clipping on, colour 15, current position (0, 0).
void INITGRAPH(std::int16_t& driver, std::int16_t& mode, const std::string& directory);
void CLOSEGRAPH();
void RESTORECRTMODE();
int GETMAXX();
int GETMAXY();
// Refused, changing nothing, unless 0 <= x1 <= x2 <= GETMAXX and 0 <= y1 <= y2 <= GETMAXY.
void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip);
void CLEARVIEWPORT();
void SETCOLOR(int colour);
void PUTPIXEL(int x, int y, int colour);
void MOVETO(int x, int y);
void LINE(int x1, int y1, int x2, int y2);
void RECTANGLE(int x1, int y1, int x2, int y2);
void CIRCLE(int x, int y, int radius);
void SETTEXTSTYLE(int font, int direction, int size);
void OUTTEXTXY(int x, int y, const std::string& text);
int TEXTWIDTH(const std::string& text);
int TEXTHEIGHT(const std::string& text);
void DELAY(int ms);

namespace gfx {

// The device behind the surface for the next INITGRAPH; the surface keeps it until replaced.
// Without one the surface draws into its framebuffer only, and a wait for a key stops the program.
void use_device(std::unique_ptr<Device> device);
const Framebuffer& screen();

// For the screens of ours that draw many pixels at a time: the screen, and the current viewport
// as a canvas of the raster (draw/raster.h), its clipping as the surface's.
Framebuffer& drawable_screen();
Canvas viewport_canvas();

// The screen as it stands, with the surface's viewport, colour and text style, to be put back
// whole by restore(): a screen of ours opened over the program's leaves it as it found it.
class ScreenSnapshot {
public:
    ScreenSnapshot();
    ~ScreenSnapshot();
    ScreenSnapshot(const ScreenSnapshot&) = delete;
    ScreenSnapshot& operator=(const ScreenSnapshot&) = delete;
    void restore() const;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// A figure of about `passes` passes of `figure` starts, placed in the viewport as `plot` says;
// `figure_pass` follows each drawn pass so that the device can pace and show the drawing, and
// sound it.
void figure_begin(long long passes, const sound::FigureCase& figure, const FigurePlot& plot);
// The sound of a screen that plays on while it waits is `figure` from now on; nullptr: it ends.
void live_sound(const sound::LiveFigure* figure);
void figure_pass();

// A screen of ours drew into drawable_screen() the closed figure x = a1 sin(omega1 t),
// y = a2 sin(omega2 t + phase) (whole frequencies, amplitudes in pixels) about (cx, cy) of the
// viewport, y upwards, in `colour`: the record, when one is kept, takes it as its curve.
void curve_drawn(int omega1, int omega2, double phase, double a1_px, double a2_px, int cx, int cy, std::uint8_t colour);

}  // namespace gfx

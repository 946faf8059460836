#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "draw/framebuffer.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "keys/tasti.h"
#include "screens/curvisca.h"
#include "scripted_device.h"
#include "startup/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

// The three windows in screen pixels, as the driver lays them out.
constexpr gfx::Rect kPlot{200, 1, 638, 400};
constexpr gfx::Rect kMenu{1, 1, 199, 400};
constexpr gfx::Rect kPanel{1, 401, 638, 478};

// A text as a screen shows it: font, size, colour, and its upper-left corner in screen pixels.
struct ShownText {
    int font;
    int size;
    int colour;
    int x;
    int y;
    std::string text;
};

// The surface opened as the program opens it, on a scripted keyboard, with the three windows,
// the preset cases, case 1 current and CLEAR true.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<ScriptedDevice>();
        keyboard_ = device.get();
        gfx::use_device(std::move(device));
        open_screen();
        CASONUM = 1;
        CLEAR = true;
    }
    void TearDown() override { gfx::use_device(nullptr); }

    void type_keys(std::vector<gfx::Keystroke> keys) { keyboard_->script(std::move(keys)); }

    // Runs `routine`: true when it returned, false when it still waited for a key after the script.
    template <class F>
    static bool returns(F routine) {
        try {
            routine();
            return true;
        } catch (const gfx::Stop&) {
            return false;
        }
    }

    static const gfx::Framebuffer& fb() { return gfx::screen(); }

private:
    ScriptedDevice* keyboard_ = nullptr;
};

// Fills a screen rectangle with a colour, as an earlier drawing might have left it.
inline void paint(const gfx::Rect& r, int colour) {
    RESETVIEW();
    SETVIEWPORT(r.x1, r.y1, r.x2, r.y2, true);
    SETCOLOR(colour);
    for (int y = 0; y <= r.y2 - r.y1; ++y) LINE(0, y, r.x2 - r.x1, y);
    RESETVIEW();
}

// The screen rectangle in which the text sets its pixels.
inline gfx::Rect text_box(const ShownText& t) {
    SETTEXTSTYLE(t.font, HORIZDIR, t.size);
    return {t.x, t.y, t.x + TEXTWIDTH(t.text) - 1, t.y + TEXTHEIGHT(t.text) - 1};
}

// How many pixels of the rectangle, cut to `within`, have the colour.
inline int count_in(const gfx::Framebuffer& fb, const gfx::Rect& r, int colour,
                    const gfx::Rect& within = gfx::kScreenRect) {
    int n = 0;
    for (int y = std::max(r.y1, within.y1); y <= std::min(r.y2, within.y2); ++y)
        for (int x = std::max(r.x1, within.x1); x <= std::min(r.x2, within.x2); ++x) n += fb.at(x, y) == colour;
    return n;
}

// Pixels that are not black and lie in none of the rectangles.
inline int count_outside(const gfx::Framebuffer& fb, std::initializer_list<gfx::Rect> within) {
    int n = 0;
    for (int y = 0; y < gfx::kHeightPx; ++y)
        for (int x = 0; x < gfx::kWidthPx; ++x) {
            bool in = false;
            for (const gfx::Rect& r : within) in = in || r.contains(x, y);
            n += !in && fb.at(x, y) != 0;
        }
    return n;
}

// "" when every pixel on the rectangle's edges has the colour, else the first that has not.
inline std::string frame_fault(const gfx::Framebuffer& fb, const gfx::Rect& r, int colour) {
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) {
            const bool on_edge = x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2;
            if (on_edge && fb.at(x, y) != colour) {
                std::ostringstream out;
                out << "(" << x << ", " << y << ") has colour " << int{fb.at(x, y)} << ", not " << colour;
                return out.str();
            }
        }
    return "";
}

// The picture a window should show: cleared, framed along its edges in `frame_colour`, then the
// texts in order, clipped to it. Drawn on the surface itself, so copy the screen under test first.
inline gfx::Framebuffer compose(const gfx::Rect& w, int frame_colour, const std::vector<ShownText>& texts) {
    RESETVIEW();
    SETVIEWPORT(w.x1, w.y1, w.x2, w.y2, true);
    CLEARVIEWPORT();
    SETCOLOR(frame_colour);
    RECTANGLE(0, 0, w.x2 - w.x1, w.y2 - w.y1);
    for (const ShownText& t : texts) {
        SETTEXTSTYLE(t.font, HORIZDIR, t.size);
        SETCOLOR(t.colour);
        OUTTEXTXY(t.x - w.x1, t.y - w.y1, t.text);
    }
    RESETVIEW();
    return gfx::screen();
}

// "" when the two pictures agree inside the rectangle, else the first difference and how many.
inline std::string differences(const gfx::Framebuffer& seen, const gfx::Framebuffer& expected, const gfx::Rect& r) {
    int n = 0;
    std::ostringstream out;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            if (seen.at(x, y) != expected.at(x, y) && n++ == 0)
                out << "first at (" << x << ", " << y << "): " << int{seen.at(x, y)} << " instead of "
                    << int{expected.at(x, y)};
    if (n == 0) return "";
    out << "; " << n << " pixels differ";
    return out.str();
}

inline std::uint32_t bits_of(SINGLE v) { return std::bit_cast<std::uint32_t>(v); }

// The case table bit for bit, to tell what a command changed.
inline std::vector<std::uint32_t> table_bits() {
    std::vector<std::uint32_t> bits;
    for (const SISTEMA& c : TABCASI)
        for (const SINUS& s : {c.SENO1, c.SENO2})
            for (SINGLE v : {s.A, s.FI, s.OMEGA}) bits.push_back(bits_of(v));
    return bits;
}

#pragma once

#include <array>
#include <cstdint>

#include "draw/framebuffer.h"
#include "figure/casi.h"

// The program's icon: a preset figure drawn by DISLISSA in a square plot window of its own,
// framed in the figure's colour, in the screen's upper-left corner.
constexpr std::int16_t kIconSidePx = 256;
constexpr gfx::Rect kIconArea{0, 0, kIconSidePx - 1, kIconSidePx - 1};
// 3/5: of the presets, the figure that fills a square most evenly.
constexpr std::int16_t kIconCase = 7;
// The figure's reach from the centre in pixels, short of the frame and the marker circles.
constexpr SINGLE kIconScale = 110;
constexpr std::int16_t kIconColour = 11;

// One size of the icon: its side and the figure's reach, each drawn by the plotter at that size
// rather than scaled, so that the small ones stay sharp.
struct IconSize {
    std::int16_t side_px;
    SINGLE reach_px;
};
// The sizes the hicolor theme looks for first; the last is the icon above.
constexpr std::array<IconSize, 3> kIconSizes{{{48, 18}, {128, 55}, {kIconSidePx, kIconScale}}};

constexpr gfx::Rect icon_area(IconSize size) { return gfx::Rect{0, 0, size.side_px - 1, size.side_px - 1}; }

// Opens the surface on the default device, which shows nothing, and draws the icon; the rest
// of the screen stays black. Throws gfx::Stop{1} after one line on stderr when the fonts
// cannot be read.
void draw_icon(IconSize size = kIconSizes.back());

#pragma once

#include <cstdint>

#include "draw/framebuffer.h"
#include "figure/casi.h"

// The program's icon: a preset figure drawn by DISLISSA in a square plot window of its own,
// framed in the figure's colour, in the screen's upper-left corner.
constexpr std::int16_t LATOICONA = 256;
constexpr gfx::Rect AREAICONA{0, 0, LATOICONA - 1, LATOICONA - 1};
// 3/5: of the presets, the figure that fills a square most evenly.
constexpr std::int16_t CASOICONA = 7;
// The figure's reach from the centre in pixels, short of the frame and the marker circles.
constexpr SINGLE SCALAICONA = 110;
constexpr std::int16_t COLOREICONA = 11;

// Opens the surface on the default device, which shows nothing, and draws the icon; the rest
// of the screen stays black. Throws gfx::Stop{1} after one line on stderr when the fonts
// cannot be read.
void DISEGNAICONA();

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/font.h"
#include "draw/raster.h"

namespace gfx {

// The three faces of the surface, numbered as the program names them.
enum class FontId { kTriplex = 1, kSmall = 2, kGothic = 4 };

// Text sizes run from 1 to 10; other values are taken as the nearest of them. A size scales the
// font by s = font.base_scale * {500, 625, 750, 1000, 1250, 2000, 2500, 3000, 3500, 4000}[size - 1]
// / 1000 thousandths of a pixel per font unit. A character without a glyph draws nothing and
// takes no room. Glyph point (x, y) with the pen at p units maps to the pixel
// round((p + x - left) * s / 1000), round((y - font.top) * s / 1000), halves up; then the pen
// moves by right - left.
// The box of a text: every pixel its segments set lies in [0, width) x [0, height). The width is
// 0 for a text without glyphs, else its rounded advance plus 1; the height does not depend on the
// text. Exact while the pixels fit in an int (texts of up to a million characters).
int text_width(const HersheyFont& font, int size, std::string_view text);
int text_height(const HersheyFont& font, int size);
// Appends the text's strokes to `out`, in pixels relative to the text's upper-left corner: k - 1
// segments for a stroke of k points, and one segment from a point to itself for a stroke of one
// point.
void text_segments(const HersheyFont& font, int size, std::string_view text, std::vector<Segment>& out);

// A point of a stroke in pixels, relative to the text's upper-left corner, before rounding.
struct TextPoint {
    double x, y;
};

// Appends the text's strokes to `out` as text_segments lays them out, but unrounded: each stroke
// a line through its points (p + x - left) * s / 1000, (y - font.top) * s / 1000, for drawing
// the text again at any size. Rounded halves up, each point is text_segments' pixel.
void text_strokes(const HersheyFont& font, int size, std::string_view text, std::vector<std::vector<TextPoint>>& out);

}  // namespace gfx

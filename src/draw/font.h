#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// A font file that cannot be used. what() is one line: "FILE: message" or "FILE:LINE: message".
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// In font units: a coordinate character stands for -49 to 44, so a byte each holds it, and the
// three fonts of a run take a quarter of the pages that ints would.
struct StrokePoint {
    std::int8_t x = 0;
    std::int8_t y = 0;
};

// The points of one pen-down line, never empty.
using Stroke = std::span<const StrokePoint>;

// One glyph in font units: y grows downwards. `left` and `right` bound the glyph's cell, and
// every point of its strokes lies within them. The strokes are held by the glyph's font.
struct Glyph {
    int left = 0;
    int right = 0;
    std::span<const Stroke> strokes;
};

// A Hershey font in the .jhf form: one glyph per character from 32 (space) to 127. It can be
// moved but not copied, since its glyphs point into its own storage.
struct HersheyFont {
    static constexpr int kFirstChar = 32;
    static constexpr int kGlyphs = 96;

    HersheyFont() = default;
    HersheyFont(HersheyFont&&) = default;
    HersheyFont& operator=(HersheyFont&&) = default;

    std::array<Glyph, kGlyphs> glyphs;
    int top = 0;     // smallest y of any point in the font
    int bottom = 0;  // largest y of any point in the font
    // Thousandths of a pixel per font unit at the size factor 1000; text layout (text.h) scales
    // by it. The parser leaves 1000; FontSet::load sets each face's own. Must be positive.
    int base_scale = 1000;

    // The glyph of a character, or nullptr for a character the font has none for.
    const Glyph* glyph(char c) const;

    // The storage of every glyph's strokes, a few blocks for the whole font rather than one
    // per stroke: a run parses three fonts at its start.
    std::vector<StrokePoint> points;
    std::vector<Stroke> stroke_list;
};

// Parses the text of a .jhf file; `name` is the file name used in errors. Each glyph starts on a
// new line and may continue on the following ones until its data is complete; empty lines
// between glyphs are skipped, and a CR before a line break is ignored. A glyph's cell is widened
// to take in all of its points. Throws FontError "NAME:LINE: message" for a malformed text.
HersheyFont parse_hershey_font(std::string_view text, const std::string& name);

}  // namespace gfx

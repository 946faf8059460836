#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// A font file that cannot be used. what() is one line: "FILE: message" or "FILE:LINE: message".
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StrokePoint {
    int x = 0;
    int y = 0;
};

// One glyph in font units: y grows downwards. `left` and `right` bound the glyph's cell, and
// every point of its strokes lies within them.
struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<std::vector<StrokePoint>> strokes;
};

// A Hershey font in the .jhf form: one glyph per character from 32 (space) to 127.
struct HersheyFont {
    static constexpr int kFirstChar = 32;
    static constexpr int kGlyphs = 96;

    std::array<Glyph, kGlyphs> glyphs;
    int top = 0;     // smallest y of any point in the font
    int bottom = 0;  // largest y of any point in the font

    // The glyph of a character, or nullptr for a character the font has none for.
    const Glyph* glyph(char c) const;
};

// Parses the text of a .jhf file; `name` is the file name used in errors.
HersheyFont parse_hershey_font(std::string_view text, const std::string& name);
HersheyFont load_hershey_font(const std::string& path);

}  // namespace gfx

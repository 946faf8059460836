#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gfx/font.h"

namespace gfx {

// The three faces of the surface, numbered as the program names them.
enum class FontId { Triplex = 1, Small = 2, Gothic = 4 };

// The faces loaded from one folder: rowmant.jhf, rowmans.jhf and gothiceng.jhf.
class FontSet {
public:
    // Throws FontError naming the first file that is missing or malformed.
    void load(const std::string& dir);
    bool loaded() const { return loaded_; }
    const HersheyFont& get(FontId id) const;

private:
    HersheyFont triplex_;
    HersheyFont small_;
    HersheyFont gothic_;
    bool loaded_ = false;
};

// A stroke of text in pixels, relative to the text's upper-left corner; both ends included.
struct Segment {
    int x1, y1, x2, y2;
};

// Text sizes run from 1 to 10; other values are taken as the nearest of them.
// The box of a text: every pixel its segments set lies in [0, width) x [0, height).
int text_width(const HersheyFont& font, int size, std::string_view text);
int text_height(const HersheyFont& font, int size);
// Appends the text's strokes to `out`.
void text_segments(const HersheyFont& font, int size, std::string_view text, std::vector<Segment>& out);

}  // namespace gfx

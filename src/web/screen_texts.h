#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/framebuffer.h"

namespace gfx {

// What the screen says, for the page's text twin: the texts drawn that it still shows. A text is
// its pixels of its colour in its box as it was drawn; it goes when another is drawn from the
// same point (a field's echo drawn anew, a panel drawn again) or when any of those pixels has
// another colour (a window cleared, a field put back as it was). A text drawn in black shows
// nothing.
class ScreenTexts {
public:
    // `text` was drawn in `colour` from (x, y), its strokes within `box`, into `fb`.
    void drawn(const Framebuffer& fb, int x, int y, const Rect& box, std::uint8_t colour, std::string_view text);
    // Drops the texts that `fb` no longer shows.
    void check(const Framebuffer& fb);
    // The screen's lines from top to bottom, each ending in '\n': the texts drawn from one
    // height, left to right, joined by a space; control characters are dropped and each run of
    // spaces is one. Those of the texts drawn from a point within `area`, or from one outside it
    // (the panel's lines, and the rest).
    std::string lines() const;
    std::string lines_within(const Rect& area) const;
    std::string lines_outside(const Rect& area) const;

private:
    struct Text {
        int x;
        int y;
        std::uint8_t colour;
        std::string text;
        // The screen's pixels, by index, that held `colour` in its box.
        std::vector<std::uint32_t> marks;
    };

    std::string lines_of(const std::function<bool(const Text&)>& kept) const;

    std::vector<Text> texts_;
};

}  // namespace gfx

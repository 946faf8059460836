/*
 * Keeps a list of drawn texts, each with the indices of the pixels it coloured, and turns it into
 * lines to be read out. Drawing adds or replaces an entry, and a later check against the
 * framebuffer drops the overwritten ones. The line functions read the list without checking it, so
 * a caller checks first.
 */
#include "web/screen_texts.h"

#include <algorithm>
#include <utility>

#include "draw/palette.h"

namespace gfx {

namespace {

// The text as a reader hears it: printable characters, each run of spaces as one, none at the ends.
std::string spoken(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Bytes above 127 go too, whether char is signed or not.
        if (c < ' ' || c > '~') continue;
        // Compares with what was kept, so a space, a control character and a space still give one
        // space.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

void ScreenTexts::drawn(const Framebuffer& fb, int x, int y, const Rect& box, std::uint8_t colour,
                        std::string_view text) {
    // Comes before the early return, so a blank or black text also removes the one it replaces.
    std::erase_if(texts_, [&](const Text& t) { return t.x == x && t.y == y; });
    std::string said = spoken(text);
    if (box.empty() || said.empty() || colour == kBlack) return;
    std::vector<std::uint32_t> marks;
    for (int py = box.y1; py <= box.y2; ++py) {
        for (int px = box.x1; px <= box.x2; ++px) {
            // The strokes must already be in `fb`.
            if (fb.at(px, py) == colour) marks.push_back(static_cast<std::uint32_t>(py * kWidthPx + px));
        }
    }
    texts_.push_back({x, y, colour, std::move(said), std::move(marks)});
}

void ScreenTexts::check(const Framebuffer& fb) {
    std::erase_if(texts_, [&](const Text& t) {
        return std::any_of(t.marks.begin(), t.marks.end(), [&](std::uint32_t i) { return fb.data()[i] != t.colour; });
    });
}

std::string ScreenTexts::lines() const {
    return lines_of([](const Text&) { return true; });
}

std::string ScreenTexts::lines_within(const Rect& area) const {
    return lines_of([&](const Text& t) { return area.contains(t.x, t.y); });
}

std::string ScreenTexts::lines_outside(const Rect& area) const {
    return lines_of([&](const Text& t) { return !area.contains(t.x, t.y); });
}

std::string ScreenTexts::lines_of(const std::function<bool(const Text&)>& kept) const {
    std::vector<const Text*> order;
    for (const Text& t : texts_) {
        if (kept(t)) order.push_back(&t);
    }
    // No two texts share a point, so the order is fully determined.
    std::sort(order.begin(), order.end(),
              [](const Text* a, const Text* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
    std::string out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Texts A at (8, 0), B at (40, 0) and C at (8, 16) give "A B\nC\n".
        if (i > 0) out += order[i]->y == order[i - 1]->y ? ' ' : '\n';
        out += order[i]->text;
    }
    if (!out.empty()) out += '\n';
    return out;
}

}  // namespace gfx

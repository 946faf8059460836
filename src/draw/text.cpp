#include "draw/text.h"

#include <algorithm>
#include <array>

namespace gfx {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 10;
// Thousandths of the font's base scale for sizes 1 to 10.
constexpr std::array<long long, kMaxSize> kSizeFactor = {500, 625, 750, 1000, 1250, 2000, 2500, 3000, 3500, 4000};

// Thousandths of a pixel per font unit.
long long scale(const HersheyFont& font, int size) {
    const auto factor = kSizeFactor[static_cast<std::size_t>(std::clamp(size, kMinSize, kMaxSize) - kMinSize)];
    return std::max(font.base_scale, 1) * factor / 1000;
}

// Font units (never negative) to pixels, halves rounding up; unsigned, since a division by a
// constant costs fewer instructions so.
int to_px(long long units, long long s) {
    return static_cast<int>((static_cast<unsigned long long>(units) * static_cast<unsigned long long>(s) + 500) / 1000);
}

// Calls f(x0, stroke, s) for each stroke of the text's glyphs in turn: x0 is where the glyph's
// x = 0 falls, in font units from the text's left edge, s the scale.
template <typename F>
void for_each_stroke(const HersheyFont& font, int size, std::string_view text, F f) {
    const long long s = scale(font, size);
    long long pen = 0;
    for (const char c : text) {
        const Glyph* g = font.glyph(c);
        if (!g) continue;
        for (const auto& stroke : g->strokes) {
            if (!stroke.empty()) f(pen - g->left, stroke, s);
        }
        pen += g->right - g->left;
    }
}

}  // namespace

int text_width(const HersheyFont& font, int size, std::string_view text) {
    long long advance = 0;
    bool any = false;
    for (const char c : text) {
        if (const Glyph* g = font.glyph(c)) {
            advance += g->right - g->left;
            any = true;
        }
    }
    return any ? to_px(advance, scale(font, size)) + 1 : 0;
}

int text_height(const HersheyFont& font, int size) { return to_px(font.bottom - font.top, scale(font, size)) + 1; }

void text_segments(const HersheyFont& font, int size, std::string_view text, std::vector<Segment>& out) {
    for_each_stroke(font, size, text, [&](long long x0, const Stroke& stroke, long long s) {
        int px = to_px(x0 + stroke.front().x, s);
        int py = to_px(stroke.front().y - font.top, s);
        if (stroke.size() == 1) out.push_back({px, py, px, py});
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const int qx = to_px(x0 + stroke[i].x, s);
            const int qy = to_px(stroke[i].y - font.top, s);
            out.push_back({px, py, qx, qy});
            px = qx;
            py = qy;
        }
    });
}

void text_strokes(const HersheyFont& font, int size, std::string_view text, std::vector<std::vector<TextPoint>>& out) {
    for_each_stroke(font, size, text, [&](long long x0, const Stroke& stroke, long long s) {
        std::vector<TextPoint>& line = out.emplace_back();
        const double px_per_unit = static_cast<double>(s) / 1000;
        for (const StrokePoint& p : stroke)
            line.push_back(
                {static_cast<double>(x0 + p.x) * px_per_unit, static_cast<double>(p.y - font.top) * px_per_unit});
    });
}

}  // namespace gfx

/*
 * Checks the layout of stroke-font text: the width and height of its box and the line segments
 * that draw it, for sizes 1 to 10 and beyond. Expected numbers worked out by hand use a small font
 * parsed from text built here; the real fonts, loaded once and shared, are mainly checked by
 * comparing results with each other and with the glyph data. Throughout, font units are scaled and
 * rounded to pixels, and a box is one pixel larger than the rounded extent because the pixels on
 * both edges count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "draw/font.h"
#include "draw/text.h"
#include "surface/font_files.h"
#include "window/window.h"

namespace gfx {
namespace {

// The static is filled on the first call, so later tests reuse the loaded fonts and the returned
// reference stays valid between them.
const FontSet& real_fonts() {
    static const FontSet set = [] {
        FontSet s;
        s.load(graphics_driver_dir());
        return s;
    }();
    return set;
}

// Empty glyphs of 16 units except: 'A' cell -4..4, a stroke from (-4, -16) to (4, 16) and a
// point at (0, 0); 'B' an empty cell of 40 units; 'C' an empty cell of 1 unit.
HersheyFont fixture_font(int base_scale) {
    std::string text;
    // One record per glyph, in character order: the leading numbers repeat, so only a record's
    // place ties it to its character.
    for (int i = 0; i < HersheyFont::kGlyphs; ++i) {
        switch (HersheyFont::kFirstChar + i) {
            case 'A': text += "    0  5NVNBVb RRR\n"; break;
            case 'B': text += "    0  1>f\n"; break;
            case 'C': text += "    0  1RS\n"; break;
            default: text += "  699  1JZ\n"; break;
        }
    }
    HersheyFont f = parse_hershey_font(text, "fixture.jhf");
    f.base_scale = base_scale;
    return f;
}

using Seg = std::array<int, 4>;

// Turns the segments into plain arrays, so that whole lists can be compared with ==.
std::vector<Seg> segments(const HersheyFont& f, int size, std::string_view text) {
    std::vector<Segment> out;
    text_segments(f, size, text, out);
    std::vector<Seg> plain;
    for (const auto& s : out) plain.push_back({s.x1, s.y1, s.x2, s.y2});
    return plain;
}

std::string printable_ascii() {
    std::string s;
    for (int c = 32; c <= 127; ++c) s += static_cast<char>(c);
    return s;
}

constexpr FontId kFonts[] = {FontId::kTriplex, FontId::kSmall, FontId::kGothic};

// Scale s in thousandths of a pixel per unit, for sizes 1 to 10.
TEST(TextLayout, ScaleTable) {
    struct Row {
        int base;
        int size;
        int s;
    };
    // Each size multiplies the base by a fixed factor: 1/2, 5/8, 3/4, 1, 5/4, 2, 5/2, 3, 7/2, 4.
    // Base 320 at size 2 gives 320 * 5/8 = 200.
    const Row rows[] = {
        {320, 1, 160},   {320, 2, 200},   {320, 3, 240},   {320, 4, 320},   {320, 5, 400},
        {320, 6, 640},   {320, 7, 800},   {320, 8, 960},   {320, 9, 1120},  {320, 10, 1280},
        {1000, 1, 500},  {1000, 2, 625},  {1000, 3, 750},  {1000, 4, 1000}, {1000, 5, 1250},
        {1000, 6, 2000}, {1000, 7, 2500}, {1000, 8, 3000}, {1000, 9, 3500}, {1000, 10, 4000},
    };
    // 25 cells of 40 units make 1000 units, so the width in pixels is s itself, with no rounding
    // to hide a wrong scale.
    const std::string thousand_units(25, 'B');
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "base " << r.base << " size " << r.size);
        const HersheyFont f = fixture_font(r.base);
        EXPECT_EQ(text_width(f, r.size, thousand_units), r.s + 1);
        // Only 'A' has strokes, and they span 32 units. At s = 160 that is 5.12 px, rounded to 5,
        // so the height is 6.
        EXPECT_EQ(text_height(f, r.size), (32 * r.s + 500) / 1000 + 1);
        EXPECT_EQ(text_width(f, r.size, "C"), (r.s + 500) / 1000 + 1);
    }
    // Halves round up: one unit at 0.5 px is 1 px.
    EXPECT_EQ(text_width(fixture_font(1000), 1, "C"), 2);
    // At 0.4 px the unit rounds down to 0, which leaves the one edge pixel.
    EXPECT_EQ(text_width(fixture_font(320), 5, "C"), 1);
}

TEST(TextLayout, ExactSegments) {
    const HersheyFont f = fixture_font(1000);
    // Size 4: one pixel per unit; the pen moves 8 units per 'A'.
    EXPECT_EQ(segments(f, 4, "AA"),
              (std::vector<Seg>{{0, 0, 8, 32}, {4, 16, 4, 16}, {8, 0, 16, 32}, {12, 16, 12, 16}}));
    EXPECT_EQ(text_width(f, 4, "AA"), 17);
    EXPECT_EQ(text_height(f, 4), 33);
    // Size 2: 0.625 px per unit, so 2.5 and 7.5 round up to 3 and 8.
    EXPECT_EQ(segments(f, 2, "AA"), (std::vector<Seg>{{0, 0, 5, 20}, {3, 10, 3, 10}, {5, 0, 10, 20}, {8, 10, 8, 10}}));
    // A space takes room and draws nothing.
    EXPECT_EQ(segments(f, 4, " A"), (std::vector<Seg>{{16, 0, 24, 32}, {20, 16, 20, 16}}));
    // Segments are appended.
    std::vector<Segment> out{{1, 2, 3, 4}};
    text_segments(f, 4, "A", out);
    // 'A' adds two segments, its stroke and its point, after the one already there.
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x1, 1);
    EXPECT_EQ(out[1].x2, 8);
}

TEST(TextLayout, SizesOutsideTheRangeClamp) {
    const HersheyFont& f = real_fonts().get(FontId::kSmall);
    for (const int size : {0, -1, INT_MIN}) {
        EXPECT_EQ(text_width(f, size, "Omega"), text_width(f, 1, "Omega"));
        EXPECT_EQ(text_height(f, size), text_height(f, 1));
        EXPECT_EQ(segments(f, size, "Omega"), segments(f, 1, "Omega"));
    }
    for (const int size : {11, 1000, INT_MAX}) {
        EXPECT_EQ(text_width(f, size, "Omega"), text_width(f, 10, "Omega"));
        EXPECT_EQ(text_height(f, size), text_height(f, 10));
        EXPECT_EQ(segments(f, size, "Omega"), segments(f, 10, "Omega"));
    }
}

TEST(TextLayout, CharactersWithoutGlyphsTakeNothing) {
    for (const FontId id : kFonts) {
        const HersheyFont& f = real_fonts().get(id);
        // The NUL needs an explicit length, as a view made from a plain literal would end before
        // it and be empty.
        for (const std::string_view none : std::vector<std::string_view>{"", "\r", "\r\n\t", "\x80\xff", {"\0", 1}}) {
            // Such text has width 0, not the single pixel that the extra edge would give.
            EXPECT_EQ(text_width(f, 5, none), 0);
            EXPECT_TRUE(segments(f, 5, none).empty());
        }
        EXPECT_EQ(text_width(f, 5, "Om\rega\r"), text_width(f, 5, "Omega"));
        // The \r after \x80 also ends the hex escape, which would otherwise take the following 'e'
        // as a digit.
        EXPECT_EQ(segments(f, 5, "\rOm\x80\rega\r"), segments(f, 5, "Omega"));
        EXPECT_GT(text_height(f, 5), 0);
    }
    // A space does count: 16 units at 0.4 px are 6.4, rounded to 6, so the width is 7.
    EXPECT_EQ(text_width(real_fonts().get(FontId::kSmall), 5, " "), 16 * 400 / 1000 + 1);
}

// Every segment of every glyph at every size lies in the text's box, and reaches the box's edge
// where the glyph's strokes reach its cell's edge.
TEST(TextLayout, GlyphsStayInTheirBox) {
    for (const FontId id : kFonts) {
        const HersheyFont& f = real_fonts().get(id);
        for (int size = 1; size <= 10; ++size) {
            SCOPED_TRACE(testing::Message() << "font " << static_cast<int>(id) << " size " << size);
            const int h = text_height(f, size);
            for (int c = 32; c <= 127; ++c) {
                const std::string text(1, static_cast<char>(c));
                const Glyph& g = *f.glyph(text[0]);
                const int w = text_width(f, size, text);
                const auto segs = segments(f, size, text);
                std::size_t expected = 0;
                int min_x = INT_MAX, max_x = INT_MIN;
                int glyph_min_x = INT_MAX, glyph_max_x = INT_MIN;
                for (const auto& s : g.strokes) {
                    // A stroke of n points gives n - 1 segments, and a lone point gives one. The
                    // subtraction is unsigned, so this relies on no stroke being empty.
                    expected += std::max<std::size_t>(s.size() - 1, 1);
                    for (const auto& p : s) {
                        glyph_min_x = std::min<int>(glyph_min_x, p.x);
                        glyph_max_x = std::max<int>(glyph_max_x, p.x);
                    }
                }
                ASSERT_EQ(segs.size(), expected) << text;
                for (const auto& s : segs) {
                    for (const auto& [x, y] : {std::pair{s[0], s[1]}, std::pair{s[2], s[3]}}) {
                        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << text << " " << x << "," << y;
                        min_x = std::min(min_x, x);
                        max_x = std::max(max_x, x);
                    }
                }
                // A glyph without strokes leaves the glyph limits at their INT_MAX and INT_MIN
                // starting values, so neither edge check runs for it.
                if (glyph_max_x == g.right) {
                    EXPECT_EQ(max_x, w - 1) << text;
                }
                if (glyph_min_x == g.left) {
                    EXPECT_EQ(min_x, 0) << text;
                }
            }
            // The whole set in one text: the font's top and bottom reach the box's edges.
            const std::string all = printable_ascii();
            const int w = text_width(f, size, all);
            int min_y = INT_MAX, max_y = INT_MIN;
            for (const auto& s : segments(f, size, all)) {
                // With many characters this also tests the pen's summed advance against the width.
                // The y range is covered by the two exact checks after the loop.
                ASSERT_TRUE(s[0] >= 0 && s[0] < w && s[2] >= 0 && s[2] < w);
                min_y = std::min({min_y, s[1], s[3]});
                max_y = std::max({max_y, s[1], s[3]});
            }
            EXPECT_EQ(min_y, 0);
            EXPECT_EQ(max_y, h - 1);
        }
    }
    // The widened triplex J touches its right edge at every size.
    for (int size = 1; size <= 10; ++size) {
        int max_x = 0;
        for (const auto& s : segments(real_fonts().get(FontId::kTriplex), size, "J"))
            max_x = std::max({max_x, s[0], s[2]});
        // Unlike the edge check above, this one has no condition, so it also fails if the J's
        // strokes stop short of its cell's edge.
        EXPECT_EQ(max_x, text_width(real_fonts().get(FontId::kTriplex), size, "J") - 1) << size;
    }
}

// Growth must be strict, which takes a text of some length: a single unit at base 320 is 0.16 px
// at size 1 and 0.2 px at size 2, and both round to 0.
TEST(TextLayout, WidthsGrowWithSize) {
    for (const FontId id : kFonts) {
        const HersheyFont& f = real_fonts().get(id);
        for (int size = 2; size <= 10; ++size) {
            EXPECT_GT(text_width(f, size, "Curvisca"), text_width(f, size - 1, "Curvisca")) << size;
            EXPECT_GT(text_height(f, size), text_height(f, size - 1)) << size;
        }
    }
}

}  // namespace
}  // namespace gfx

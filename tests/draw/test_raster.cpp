/*
 * Tests the drawing of lines, segments and circles into a Framebuffer through a Canvas, which adds
 * an origin and a clip rectangle. Small shapes are compared with pictures written out as text. For
 * clipping, the same shape is drawn whole and clipped, and the two must agree inside the clip
 * while nothing is set outside it. Lines are also held against a direct calculation of each step,
 * and extreme coordinates must neither overflow nor draw stray pixels. The clip is given in screen
 * coordinates, both corners included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "draw/raster.h"
#include "support/pixels.h"

namespace {

using gfx::Canvas;
using gfx::Framebuffer;
using gfx::Rect;

TEST(Line, SetsOnePixelPerStepWithBothEnds) {
    struct Case {
        int x1, y1, x2, y2;
        const char* expected;  // 7 x 4 region from (0, 0)
    };
    // The first two cases are one line drawn from either end, with the same pixels expected. The
    // others are vertical, diagonal, a single point and steep.
    const Case cases[] = {
        {0, 0, 5, 2, "##.....\n..##...\n....##.\n.......\n"}, {5, 2, 0, 0, "##.....\n..##...\n....##.\n.......\n"},
        {1, 1, 1, 3, ".......\n.#.....\n.#.....\n.#.....\n"}, {0, 3, 3, 0, "...#...\n..#....\n.#.....\n#......\n"},
        {2, 2, 2, 2, ".......\n.......\n..#....\n.......\n"}, {0, 0, 2, 3, "#......\n.#.....\n.#.....\n..#....\n"},
    };
    for (const Case& c : cases) {
        Framebuffer fb;
        Canvas canvas{fb};
        gfx::draw_line(canvas, c.x1, c.y1, c.x2, c.y2, 15);
        std::string got = region(fb, 0, 0, 7, 4);
        // region() shows colour 15 as 'F'; the pictures use '#' instead.
        for (char& ch : got) ch = ch == 'F' ? '#' : ch;
        EXPECT_EQ(got, c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(Line, ClippedEqualsUnclippedInsideTheClip) {
    std::mt19937 rng(7);
    // The range reaches beyond the screen on all sides, so the ends often lie outside both the
    // screen and the clip.
    std::uniform_int_distribution<int> coord(-300, 900);
    const Rect clip{100, 80, 180, 150};
    for (int trial = 0; trial < 500; ++trial) {
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        Framebuffer whole, clipped;
        Canvas a{whole};
        // The clipped line must keep the steps of the whole one. Starting afresh at the clip's
        // edge would round differently and shift pixels.
        Canvas b{clipped, 0, 0, clip};
        gfx::draw_line(a, x1, y1, x2, y2, 9);
        gfx::draw_line(b, x1, y1, x2, y2, 9);
        for (int y = 0; y < gfx::kHeightPx; ++y)
            for (int x = 0; x < gfx::kWidthPx; ++x)
                ASSERT_EQ(clipped.at(x, y), clip.contains(x, y) ? whole.at(x, y) : 0)
                    << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " at " << x << "," << y;
    }
}

// Every short line in every direction, wholly inside the clip and across its edge (both ends in
// the clip, or not), against the rule itself: step i of n along the longer axis sets the pixel
// whose shorter coordinate is the nearest to i db / n, a half rounding towards the end point.
TEST(Line, EveryShortLineSetsTheNearestPixelOfEachStep) {
    constexpr int kX = 40, kY = 30, kReach = 12;
    // The second clip begins one pixel to the right of the start point, so there each line starts
    // outside it.
    const Rect clips[] = {gfx::kScreenRect, Rect{kX + 1, kY - 5, kX + 7, kY + 9}};
    for (int dx = -kReach; dx <= kReach; ++dx) {
        for (int dy = -kReach; dy <= kReach; ++dy) {
            const bool x_major = std::abs(dx) >= std::abs(dy);
            const int n = std::max(std::abs(dx), std::abs(dy));
            const int db = std::min(std::abs(dx), std::abs(dy));
            Framebuffer expected;
            for (int i = 0; i <= n; ++i) {
                const int a = i;
                // Adding n before dividing by 2n rounds to the nearest, halves up. For n = 5 and
                // db = 2, steps 0 to 5 give 0, 0, 1, 1, 2, 2; for n = 2 and db = 1, the half at
                // step 1 becomes 1. A line of one point has n = 0 and must not divide.
                const int b = n == 0 ? 0 : (2 * i * db + n) / (2 * n);
                // The sign is applied after rounding, so a half moves away from the start in
                // either direction.
                const int x = kX + (dx < 0 ? -1 : 1) * (x_major ? a : b);
                const int y = kY + (dy < 0 ? -1 : 1) * (x_major ? b : a);
                expected.set(x, y, 9);
            }
            for (const Rect& clip : clips) {
                Framebuffer fb;
                Canvas c{fb, 0, 0, clip};
                gfx::draw_line(c, kX, kY, kX + dx, kY + dy, 9);
                for (int y = kY - kReach; y <= kY + kReach; ++y)
                    for (int x = kX - kReach; x <= kX + kReach; ++x)
                        ASSERT_EQ(fb.at(x, y), clip.contains(x, y) ? expected.at(x, y) : 0)
                            << "line to " << dx << "," << dy << " at " << x << "," << y << " clip x1 " << clip.x1;
            }
        }
    }
}

// A text's strokes: drawn as their lines are, and the box of their ends on the screen, within
// the clip rectangle.
TEST(Segments, DrawAsTheirLinesAndGiveTheirBoxInTheClip) {
    // The strokes span x from -2 to 8 and y from 0 to 9, and one is a single point. Placed at (20,
    // 30), their box is (18, 30) to (28, 39).
    const gfx::Segment strokes[] = {{0, 0, 6, 2}, {6, 2, 3, 9}, {3, 9, 3, 9}, {-2, 4, 8, 4}};
    struct Case {
        int origin_x, origin_y;
        Rect clip;
        long long x, y;
        Rect box;
    };
    const Case cases[] = {
        {0, 0, gfx::kScreenRect, 20, 30, {18, 30, 28, 39}},        // inside
        {100, 50, {100, 50, 300, 200}, 5, 6, {103, 56, 113, 65}},  // inside a window
        {0, 0, {21, 0, 25, 35}, 20, 30, {21, 30, 25, 35}},         // across the clip's edges
        {0, 0, gfx::kScreenRect, 635, 475, {633, 475, 639, 479}},  // across the screen's corner
        {0, 0, {0, 0, 10, 10}, 200, 200, {}},                      // outside
    };
    for (const Case& k : cases) {
        Framebuffer fb, lines;
        Canvas c{fb, k.origin_x, k.origin_y, k.clip};
        Canvas d{lines, k.origin_x, k.origin_y, k.clip};
        const Rect box = gfx::draw_segments(c, k.x, k.y, strokes, 11);
        for (const gfx::Segment& s : strokes) gfx::draw_line(d, k.x + s.x1, k.y + s.y1, k.x + s.x2, k.y + s.y2, 11);
        // Emptiness is compared first, and the corners only for a box that is not empty, as no
        // particular coordinates are expected of an empty one.
        EXPECT_EQ(box.empty(), k.box.empty()) << k.x << "," << k.y;
        if (!k.box.empty()) {
            EXPECT_EQ(box.x1, k.box.x1);
            EXPECT_EQ(box.y1, k.box.y1);
            EXPECT_EQ(box.x2, k.box.x2);
            EXPECT_EQ(box.y2, k.box.y2);
        }
        EXPECT_EQ(region(fb, 0, 0, gfx::kWidthPx, gfx::kHeightPx), region(lines, 0, 0, gfx::kWidthPx, gfx::kHeightPx))
            << k.x << "," << k.y;
    }
    Framebuffer fb;
    Canvas c{fb};
    EXPECT_TRUE(gfx::draw_segments(c, 5, 5, {}, 11).empty());
}

TEST(Line, FarAwayEndsDrawOnlyTheVisiblePart) {
    Framebuffer fb;
    Canvas c{fb, 10, 20, Rect{10, 20, 30, 40}};
    // The ends are 4,000,000,000 apart, more than 32 bits hold with a sign. Clip columns 10 to 30
    // leave 21 pixels, and y = 5 plus the origin's 20 puts them on row 25.
    gfx::draw_line(c, -2'000'000'000LL, 5, 2'000'000'000LL, 5, 4);
    EXPECT_EQ(count_colour(fb, 0, 0, gfx::kWidthPx, gfx::kHeightPx, 4), 21);
    EXPECT_EQ(count_colour(fb, 10, 25, 21, 1, 4), 21);
}

TEST(Circle, RadiusThreeHasItsSixteenPixels) {
    Framebuffer fb;
    Canvas c{fb};
    gfx::draw_circle(c, 10, 10, 3, 12);
    // The region starts at (6, 6), so the centre (10, 10) is its fifth column and fifth row.
    EXPECT_EQ(region(fb, 6, 6, 9, 9),
              ".........\n"
              "...CCC...\n"
              "..C...C..\n"
              ".C.....C.\n"
              ".C.....C.\n"
              ".C.....C.\n"
              "..C...C..\n"
              "...CCC...\n"
              ".........\n");
}

TEST(Circle, BlackCircleRemovesExactlyWhatItsTwinDrew) {
    Framebuffer fb;
    // Colour 2 fills 41 x 41 pixels, and the circle, from 13 to 27 both ways, lies well inside.
    fb.fill(Rect{0, 0, 40, 40}, 2);
    Canvas c{fb};
    gfx::draw_circle(c, 20, 20, 7, 12);
    gfx::draw_circle(c, 20, 20, 7, 0);
    EXPECT_EQ(count_colour(fb, 0, 0, 41, 41, 12), 0);
    const int black = count_colour(fb, 0, 0, 41, 41, 0);
    EXPECT_GT(black, 0);
    // Black and the background together must fill the square, so no third colour is left over.
    EXPECT_EQ(black + count_colour(fb, 0, 0, 41, 41, 2), 41 * 41);
}

// Whole on the screen, a circle is written straight into the rows, from a list for the small
// radii; cut by the clip, each point is tested: the same points either way. Each clip leaves out
// one side of the centre, so that it cuts every circle, and together they see every pixel.
TEST(Circle, ClippedEqualsUnclippedInsideTheClip) {
    constexpr int kCentre = 30;
    const Rect clips[] = {
        {kCentre + 1, 0, 639, 479}, {0, 0, kCentre - 1, 479}, {0, kCentre + 1, 639, 479}, {0, 0, 639, kCentre - 1}};
    // With the centre at 30, the largest circle reaches from 18 to 42, inside the 60 x 60 pixels
    // compared below.
    for (int radius = 0; radius <= 12; ++radius) {
        Framebuffer whole;
        Canvas a{whole};
        gfx::draw_circle(a, kCentre, kCentre, radius, 6);
        // Without this, a circle that drew nothing at all would pass the comparisons. Radius 0
        // must set a pixel too.
        EXPECT_GT(count_colour(whole, 0, 0, 2 * kCentre, 2 * kCentre, 6), 0);
        for (const Rect& clip : clips) {
            Framebuffer clipped;
            Canvas b{clipped, 0, 0, clip};
            gfx::draw_circle(b, kCentre, kCentre, radius, 6);
            for (int y = 0; y < 2 * kCentre; ++y)
                for (int x = 0; x < 2 * kCentre; ++x)
                    ASSERT_EQ(clipped.at(x, y), clip.contains(x, y) ? whole.at(x, y) : 0)
                        << "radius " << radius << " at " << x << "," << y;
        }
    }
}

TEST(Circle, ClippedAndNegativeRadius) {
    Framebuffer fb;
    Canvas c{fb, 0, 0, Rect{10, 10, 12, 20}};
    gfx::draw_circle(c, 10, 15, 3, 5);
    // Clip columns 10 to 12 are the region's fifth to seventh, so the left half is gone, and so is
    // the rightmost column of the circle, at x = 13.
    EXPECT_EQ(region(fb, 6, 11, 8, 9),
              "........\n"
              "....55..\n"
              "......5.\n"
              "........\n"
              "........\n"
              "........\n"
              "......5.\n"
              "....55..\n"
              "........\n");
    Framebuffer untouched;
    Canvas d{untouched};
    // A negative radius draws nothing, and neither does a circle whose centre is far off the
    // screen.
    gfx::draw_circle(d, 50, 50, -1, 5);
    gfx::draw_circle(d, 2'000'000'000LL, 5, 3, 5);
    EXPECT_EQ(count_colour(untouched, 0, 0, gfx::kWidthPx, gfx::kHeightPx, 5), 0);
}

}  // namespace

#include <gtest/gtest.h>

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
        for (char& ch : got) ch = ch == 'F' ? '#' : ch;
        EXPECT_EQ(got, c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(Line, ClippedEqualsUnclippedInsideTheClip) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-300, 900);
    const Rect clip{100, 80, 180, 150};
    for (int trial = 0; trial < 500; ++trial) {
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        Framebuffer whole, clipped;
        Canvas a{whole};
        Canvas b{clipped, 0, 0, clip};
        gfx::draw_line(a, x1, y1, x2, y2, 9);
        gfx::draw_line(b, x1, y1, x2, y2, 9);
        for (int y = 0; y < gfx::kHeightPx; ++y)
            for (int x = 0; x < gfx::kWidthPx; ++x)
                ASSERT_EQ(clipped.at(x, y), clip.contains(x, y) ? whole.at(x, y) : 0)
                    << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " at " << x << "," << y;
    }
}

TEST(Line, FarAwayEndsDrawOnlyTheVisiblePart) {
    Framebuffer fb;
    Canvas c{fb, 10, 20, Rect{10, 20, 30, 40}};
    gfx::draw_line(c, -2'000'000'000LL, 5, 2'000'000'000LL, 5, 4);
    EXPECT_EQ(count_colour(fb, 0, 0, gfx::kWidthPx, gfx::kHeightPx, 4), 21);
    EXPECT_EQ(count_colour(fb, 10, 25, 21, 1, 4), 21);
}

TEST(Circle, RadiusThreeHasItsSixteenPixels) {
    Framebuffer fb;
    Canvas c{fb};
    gfx::draw_circle(c, 10, 10, 3, 12);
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
    fb.fill(Rect{0, 0, 40, 40}, 2);
    Canvas c{fb};
    gfx::draw_circle(c, 20, 20, 7, 12);
    gfx::draw_circle(c, 20, 20, 7, 0);
    EXPECT_EQ(count_colour(fb, 0, 0, 41, 41, 12), 0);
    const int black = count_colour(fb, 0, 0, 41, 41, 0);
    EXPECT_GT(black, 0);
    EXPECT_EQ(black + count_colour(fb, 0, 0, 41, 41, 2), 41 * 41);
}

TEST(Circle, ClippedAndNegativeRadius) {
    Framebuffer fb;
    Canvas c{fb, 0, 0, Rect{10, 10, 12, 20}};
    gfx::draw_circle(c, 10, 15, 3, 5);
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
    gfx::draw_circle(d, 50, 50, -1, 5);
    gfx::draw_circle(d, 2'000'000'000LL, 5, 3, 5);
    EXPECT_EQ(count_colour(untouched, 0, 0, gfx::kWidthPx, gfx::kHeightPx, 5), 0);
}

}  // namespace

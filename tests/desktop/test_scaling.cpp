/*
 * Checks the arithmetic that fits a 640 x 480 screen into a desktop window, with tables of window
 * sizes and expected results. A Scaling from scaling_for holds the shown size and the margins;
 * screen_x and screen_y take a window pixel back to the screen pixel it shows, and window_area
 * goes the other way for a rectangle. These two directions have to agree, or a redrawn rectangle
 * would miss window pixels that show it. opening_scale is separate: it picks the factor before
 * there is a window.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "desktop/scaling.h"

namespace gfx {
namespace {

// The factor is the smaller of the two whole quotients: 1920 x 1080 holds the screen 3 times
// across but 2 times down, so 1280 x 960 is shown with margins (1920 - 1280) / 2 = 320 and (1080 -
// 960) / 2 = 60. Below 640 x 480 the shorter side decides and fractions are dropped: 600 x 400
// gives 640 * 400 / 480 = 533 columns and a left margin of 33.
TEST(Scaling, TheLargestWholeFactorThatFitsCentredWithTheOddPixelRightAndBelow) {
    struct Case {
        int w, h;
        Scaling want;
    };
    const Case cases[] = {
        {640, 480, {640, 480, 0, 0}},
        {641, 481, {640, 480, 0, 0}},
        {642, 482, {640, 480, 1, 1}},
        {1279, 959, {640, 480, 319, 239}},
        {1280, 959, {640, 480, 320, 239}},
        {1280, 960, {1280, 960, 0, 0}},
        {1920, 1080, {1280, 960, 320, 60}},
        {1920, 1440, {1920, 1440, 0, 0}},
        {10240, 7680, {10240, 7680, 0, 0}},
        {3000, 500, {640, 480, 1180, 10}},
        {700, 2000, {640, 480, 30, 760}},
        // Smaller than the screen: all of it, shrunk to the side that is shortest for it.
        {600, 400, {533, 400, 33, 0}},
        {639, 479, {638, 479, 0, 0}},
        {320, 480, {320, 240, 0, 120}},
        {1, 1, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Scaling s = scaling_for(c.w, c.h);
        EXPECT_EQ(s.shown_width_px, c.want.shown_width_px) << c.w << " x " << c.h;
        EXPECT_EQ(s.shown_height_px, c.want.shown_height_px) << c.w << " x " << c.h;
        EXPECT_EQ(s.left_px, c.want.left_px) << c.w << " x " << c.h;
        EXPECT_EQ(s.top_px, c.want.top_px) << c.w << " x " << c.h;
    }
}

// A coordinate in the border gives -1. At 1283 wide the factor is 2 and the margin 1, so column 3
// shows (3 - 1) / 2 = 1. When shrunk, some screen pixels are skipped: at 600 x 400 the last shown
// column, 565, is 532 from the margin and shows 532 * 640 / 533 = 638, never 639.
TEST(Scaling, EachWindowPixelShowsOneScreenPixelOrTheBorder) {
    struct Case {
        int w, h;
        // Window coordinate and the screen coordinate it shows, across both edges.
        std::vector<std::array<int, 2>> columns, rows;
    };
    const Case cases[] = {
        {640, 480, {{0, 0}, {639, 639}, {640, -1}, {-1, -1}}, {{0, 0}, {479, 479}, {480, -1}}},
        {1283,
         963,
         {{0, -1}, {1, 0}, {2, 0}, {3, 1}, {1279, 639}, {1280, 639}, {1281, -1}, {1282, -1}},
         {{0, -1}, {1, 0}, {2, 0}, {3, 1}, {960, 479}, {961, -1}}},
        {1920,
         1080,
         {{319, -1}, {320, 0}, {322, 1}, {1599, 639}, {1600, -1}},
         {{59, -1}, {60, 0}, {1019, 479}, {1020, -1}}},
        {600, 400, {{32, -1}, {33, 0}, {34, 1}, {565, 638}, {566, -1}}, {{0, 0}, {1, 1}, {399, 478}}},
    };
    for (const Case& c : cases) {
        const Scaling s = scaling_for(c.w, c.h);
        for (const auto& [window, screen] : c.columns)
            EXPECT_EQ(s.screen_x(window), screen) << c.w << ": column " << window;
        for (const auto& [window, screen] : c.rows) EXPECT_EQ(s.screen_y(window), screen) << c.h << ": row " << window;
    }
}

// Screen corners are inclusive, so {0, 0, 0, 0} is one pixel and covers 2 x 2 window pixels at
// factor 2, while {} is empty. When shrunk, only window pixels whose screen_x falls in the
// rectangle count: at 600 x 400, columns 0 to 19 are shown by offsets 0 to 16, which makes 17, and
// adding column 20 adds offset 17.
TEST(Scaling, AScreenRectangleCoversExactlyTheWindowPixelsThatShowIt) {
    struct Case {
        int w, h;
        Rect area;
        // The window pixels: from (x, y), width x height.
        struct {
            int x, y, width, height;
        } want;
    };
    const Case cases[] = {
        {640, 480, kScreenRect, {0, 0, 640, 480}},
        {1283, 963, kScreenRect, {1, 1, 1280, 960}},
        {1283, 963, {0, 0, 0, 0}, {1, 1, 2, 2}},
        {1283, 963, {639, 479, 639, 479}, {1279, 959, 2, 2}},
        {1920, 1440, {10, 20, 12, 20}, {30, 60, 9, 3}},
        {600, 400, kScreenRect, {33, 0, 533, 400}},
        {600, 400, {0, 0, 19, 479}, {33, 0, 17, 400}},
        {600, 400, {0, 0, 20, 40}, {33, 0, 18, 35}},
        {600, 400, {619, 439, 639, 479}, {549, 366, 17, 34}},
        {640, 480, {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect got = window_area(scaling_for(c.w, c.h), c.area, c.w, c.h);
        const Rect want = Rect::sized(c.want.x, c.want.y, c.want.width, c.want.height);
        const std::string name = std::to_string(c.w) + " x " + std::to_string(c.h) + ", screen (" +
                                 std::to_string(c.area.x1) + ", " + std::to_string(c.area.y1) + ")-(" +
                                 std::to_string(c.area.x2) + ", " + std::to_string(c.area.y2) + ")";
        EXPECT_EQ(got.empty(), want.empty()) << name;
        // An empty rectangle has no corners worth comparing; that both are empty is enough.
        if (want.empty()) continue;
        EXPECT_EQ(got.x1, want.x1) << name;
        EXPECT_EQ(got.y1, want.y1) << name;
        EXPECT_EQ(got.width(), want.width()) << name;
        EXPECT_EQ(got.height(), want.height()) << name;
    }
}

// Asking 0 means automatic: 90% of 1920 x 1080 is 1728 x 972, which holds 1280 x 960, so the
// factor is 2. lowered_from is 0 unless the display forced a smaller factor. The cap at 16 comes
// first and is not reported by itself: 17 on a huge display gives {16, 0}, but 40 on 1920 x 1080
// gives {2, 16}.
TEST(Scaling, TheWindowOpensAtTheScaleThatFitsTheDisplay) {
    struct Case {
        int asked, usable_w, usable_h;
        OpeningScale want;
    };
    const Case cases[] = {
        // Automatic: a tenth of the display stays free, at least scale 1.
        {0, 1920, 1080, {2, 0}},
        {0, 1920, 1200, {2, 0}},
        {0, 3840, 2160, {4, 0}},
        {0, 1600, 1200, {2, 0}},
        // Exactly a tenth free at scale 2 (1280 / 0.9 = 1422.2, 960 / 0.9 = 1066.7), and a pixel short.
        {0, 1423, 1067, {2, 0}},
        {0, 1422, 1067, {1, 0}},
        {0, 1423, 1066, {1, 0}},
        // Tiny displays and an unknown one still get the whole screen.
        {0, 1280, 960, {1, 0}},
        {0, 640, 480, {1, 0}},
        {0, 320, 200, {1, 0}},
        {0, 0, 0, {1, 0}},
        // Asked: as asked where it fits at all, with no tenth kept free.
        {2, 1280, 960, {2, 0}},
        {3, 1920, 1440, {3, 0}},
        {1, 320, 200, {1, 0}},
        {3, 0, 0, {3, 0}},
        // Too large: lowered to the largest that fits, and said.
        {3, 1920, 1080, {2, 3}},
        {2, 1279, 960, {1, 2}},
        {2, 1280, 959, {1, 2}},
        {4, 320, 200, {1, 4}},
        {16, 20000, 20000, {16, 0}},
        // Above 16 counts as 16.
        {17, 20000, 20000, {16, 0}},
        {40, 1920, 1080, {2, 16}},
        {40, 0, 0, {16, 0}},
    };
    for (const Case& c : cases) {
        const OpeningScale got = opening_scale(c.asked, c.usable_w, c.usable_h);
        EXPECT_EQ(got.factor, c.want.factor) << c.asked << " on " << c.usable_w << " x " << c.usable_h;
        EXPECT_EQ(got.lowered_from, c.want.lowered_from) << c.asked << " on " << c.usable_w << " x " << c.usable_h;
    }
}

}  // namespace
}  // namespace gfx

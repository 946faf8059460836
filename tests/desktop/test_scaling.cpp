#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "desktop/scaling.h"

namespace gfx {
namespace {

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

TEST(Scaling, AScreenRectangleCoversExactlyTheWindowPixelsThatShowIt) {
    struct Case {
        int w, h;
        Rect area;
        WindowArea want;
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
        {640, 480, {}, {}},
    };
    for (const Case& c : cases) {
        const WindowArea got = window_area(scaling_for(c.w, c.h), c.area, c.w, c.h);
        const std::string name = std::to_string(c.w) + " x " + std::to_string(c.h) + ", screen (" +
                                 std::to_string(c.area.x1) + ", " + std::to_string(c.area.y1) + ")-(" +
                                 std::to_string(c.area.x2) + ", " + std::to_string(c.area.y2) + ")";
        EXPECT_EQ(got.empty(), c.want.empty()) << name;
        if (c.want.empty()) continue;
        EXPECT_EQ(got.x_px, c.want.x_px) << name;
        EXPECT_EQ(got.y_px, c.want.y_px) << name;
        EXPECT_EQ(got.width_px, c.want.width_px) << name;
        EXPECT_EQ(got.height_px, c.want.height_px) << name;
    }
}

TEST(Scaling, TheChangedAreaBoundsEveryDifferentPixel) {
    struct Case {
        std::vector<std::array<int, 2>> changed;
        Rect want;
    };
    const Case cases[] = {
        {{}, {}},
        {{{0, 0}}, {0, 0, 0, 0}},
        {{{639, 479}}, {639, 479, 639, 479}},
        {{{639, 0}, {0, 479}}, {0, 0, 639, 479}},
        {{{300, 10}, {5, 200}, {400, 199}}, {5, 10, 400, 200}},
        {{{17, 33}, {18, 33}}, {17, 33, 18, 33}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> before(static_cast<std::size_t>(kWidthPx) * kHeightPx, 3);
        std::vector<std::uint8_t> after = before;
        for (const auto& [x, y] : c.changed) after[static_cast<std::size_t>(y) * kWidthPx + x] = 12;
        const Rect got = changed_area(before.data(), after.data());
        EXPECT_EQ(got.empty(), c.want.empty()) << c.changed.size() << " changed";
        if (c.want.empty()) continue;
        EXPECT_EQ(got.x1, c.want.x1);
        EXPECT_EQ(got.y1, c.want.y1);
        EXPECT_EQ(got.x2, c.want.x2);
        EXPECT_EQ(got.y2, c.want.y2);
    }
}

}  // namespace
}  // namespace gfx

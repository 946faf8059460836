/*
 * Checks that gfx::changed_rect gives the smallest rectangle, both corners included, around the
 * pixels in which two screens differ, and an empty one when they are equal. Screens are built as
 * flat byte arrays, one byte a pixel, and their raw data is handed over as before and after. Fixed
 * cases cover corners, edges, whole rows and columns; random screens are then compared with a slow
 * scan done here. Results are compared as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "draw/changed_rect.h"

namespace {

using gfx::kHeightPx;
using gfx::kWidthPx;
using gfx::Rect;
using Point = std::array<int, 2>;
using Screen = std::vector<std::uint8_t>;

Screen screen_of(std::uint8_t colour) { return Screen(static_cast<std::size_t>(kWidthPx) * kHeightPx, colour); }

// Returns a reference, so it both reads and writes; x and y are not checked against the screen.
std::uint8_t& at(Screen& s, int x, int y) { return s[static_cast<std::size_t>(y) * kWidthPx + x]; }

// Gives every empty rectangle the same text, so the tests do not depend on which coordinates stand
// for empty.
std::string text(const Rect& r) {
    if (r.empty()) return "empty";
    return "(" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")-(" + std::to_string(r.x2) + ", " +
           std::to_string(r.y2) + ")";
}

std::vector<Point> row(int y) {
    std::vector<Point> points;
    for (int x = 0; x < kWidthPx; ++x) points.push_back({x, y});
    return points;
}

std::vector<Point> column(int x) {
    std::vector<Point> points;
    for (int y = 0; y < kHeightPx; ++y) points.push_back({x, y});
    return points;
}

TEST(ChangedRect, BoundsEveryPixelThatDiffers) {
    struct Case {
        const char* name;
        std::vector<Point> changed;
        Rect want;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"upper left", {{0, 0}}, {0, 0, 0, 0}},
        {"upper right", {{639, 0}}, {639, 0, 639, 0}},
        {"lower left", {{0, 479}}, {0, 479, 0, 479}},
        {"lower right", {{639, 479}}, {639, 479, 639, 479}},
        {"opposite corners", {{639, 0}, {0, 479}}, {0, 0, 639, 479}},
        {"a whole row", row(100), {0, 100, 639, 100}},
        {"the last row", row(479), {0, 479, 639, 479}},
        {"a whole column", column(320), {320, 0, 320, 479}},
        {"two neighbours", {{17, 33}, {18, 33}}, {17, 33, 18, 33}},
        // The widest extents stand on rows between the first and the last changed one.
        {"wider inside", {{300, 10}, {5, 200}, {400, 199}, {310, 250}}, {5, 10, 400, 250}},
        {"narrower inside", {{2, 5}, {600, 5}, {300, 40}, {1, 90}, {639, 90}}, {1, 5, 639, 90}},
    };
    for (const Case& c : cases) {
        const Screen before = screen_of(3);
        Screen after = before;
        // Colour 12 differs from the background 3, so each listed point is a real change.
        for (const auto& [x, y] : c.changed) at(after, x, y) = 12;
        EXPECT_EQ(text(gfx::changed_rect(before.data(), after.data())), text(c.want)) << c.name;
    }
}

TEST(ChangedRect, APixelWrittenAgainInItsOwnColourIsNoChange) {
    const Screen before = screen_of(7);
    Screen after = before;
    at(after, 100, 100) = 7;
    // The pixel changes and then changes back: only the final contents may count, not the writes.
    at(after, 5, 6) = 9;
    at(after, 5, 6) = 7;
    EXPECT_TRUE(gfx::changed_rect(before.data(), after.data()).empty());
}

// Against the plain scan of every pixel, on screens that differ in a few scattered pixels.
TEST(ChangedRect, AgreesWithAScanOfEveryPixel) {
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> xs(0, kWidthPx - 1), ys(0, kHeightPx - 1), counts(1, 6);
    for (int round = 0; round < 200; ++round) {
        Screen before = screen_of(0);
        for (int i = 0; i < 50; ++i) at(before, xs(random), ys(random)) = 4;
        Screen after = before;
        for (int n = counts(random); n > 0; --n) {
            const int x = xs(random);
            const int y = ys(random);
            // Flipping the lowest bit turns 0 into 1 and 4 into 5. The value is taken from
            // `before`, so a point drawn twice still differs instead of flipping back.
            at(after, x, y) = static_cast<std::uint8_t>(at(before, x, y) ^ 1);
        }
        // Starts inside out, so the first differing pixel sets all four sides. At least one pixel
        // differs in each round, so these start values do not survive the scan.
        Rect want{kWidthPx, kHeightPx, -1, -1};
        for (int y = 0; y < kHeightPx; ++y) {
            for (int x = 0; x < kWidthPx; ++x) {
                if (at(before, x, y) == at(after, x, y)) continue;
                want = {std::min(want.x1, x), std::min(want.y1, y), std::max(want.x2, x), std::max(want.y2, y)};
            }
        }
        ASSERT_EQ(text(gfx::changed_rect(before.data(), after.data())), text(want)) << "round " << round;
    }
}

}  // namespace

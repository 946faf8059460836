/*
 * Draws the icon anew for each test and inspects the pixels left on the shared gfx screen. The
 * expected figure is computed separately from the case table, through PERIODO, pass_count and
 * point_offsets, and compared with the screen in both directions. Other tests check the frame, the
 * axes, the margins and that the rest of the screen stays at colour 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "draw/palette.h"
#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/pass_times.h"
#include "figure/periodo.h"
#include "icon.h"
#include "support/pixels.h"
#include "surface/grafica.h"

namespace {

constexpr int kCentre = (kIconSidePx - 1) / 2;
// Marker circles are wiped pass by pass, taking figure points near the axes with them.
constexpr int kNearAxesPx = 4;

using Pixel = std::pair<int, int>;

class Icon : public ::testing::Test {
protected:
    void SetUp() override { draw_icon(); }
    // GoogleTest runs this even after a fatal assertion, so a failed test also leaves gfx without
    // its device.
    void TearDown() override { gfx::use_device(nullptr); }

    static int colour_at(int x, int y) { return gfx::screen().at(x, y); }

    // Where the plotter puts the points of the icon's case, pass by pass.
    static std::set<Pixel> figure_points() {
        ASSEGNA();
        const SISTEMA& oscillations = TABCASI[kIconCase];
        const std::optional<SINGLE> closing = PERIODO(oscillations.SENO1.OMEGA, oscillations.SENO2.OMEGA);
        std::set<Pixel> points;
        for (SINGLE t : pass_times(static_cast<int>(pass_count(*closing)))) {
            const CRET s = point_offsets(oscillations, kIconScale, t);
            // Positive Y offsets point up while screen rows count downwards, so Y is subtracted:
            // an offset of 10 lands 10 rows above the centre.
            points.emplace(kCentre + s.X, kCentre - s.Y);
        }
        return points;
    }

    // The comparisons are strict to leave out the frame, which has the same colour as the figure
    // and would otherwise count as part of it.
    static bool inside_icon(int x, int y) {
        return x > kIconArea.x1 && x < kIconArea.x2 && y > kIconArea.y1 && y < kIconArea.y2;
    }
};

TEST_F(Icon, NothingIsDrawnOutsideTheIconArea) {
    const int below = gfx::kHeightPx - kIconSidePx;
    const int beside = gfx::kWidthPx - kIconSidePx;
    // This strip beside the icon has the full screen height and the next one lies below the icon,
    // so together they cover all but the icon's square. A count equal to the area means that no
    // pixel differs from 0.
    EXPECT_EQ(count_colour(gfx::screen(), kIconSidePx, 0, beside, gfx::kHeightPx, 0), beside * gfx::kHeightPx);
    EXPECT_EQ(count_colour(gfx::screen(), 0, kIconSidePx, kIconSidePx, below, 0), kIconSidePx * below);
}

TEST_F(Icon, IsFramedInTheFigureColourWithWhiteAxesThroughItsCentre) {
    for (int i = 0; i < kIconSidePx; ++i) {
        if (i == kCentre) continue;  // the axes run through the frame
        ASSERT_EQ(colour_at(i, kIconArea.y1), kIconColour) << "top edge at x = " << i;
        ASSERT_EQ(colour_at(i, kIconArea.y2), kIconColour) << "bottom edge at x = " << i;
        ASSERT_EQ(colour_at(kIconArea.x1, i), kIconColour) << "left edge at y = " << i;
        ASSERT_EQ(colour_at(kIconArea.x2, i), kIconColour) << "right edge at y = " << i;
    }
    // Starts at 1 and stops one short of the far edge, so the outermost pixel at either end of an
    // axis is not checked.
    for (int i = 1; i < kIconSidePx - 1; ++i) {
        ASSERT_EQ(colour_at(i, kCentre), gfx::kWhite) << "horizontal axis at x = " << i;
        ASSERT_EQ(colour_at(kCentre, i), gfx::kWhite) << "vertical axis at y = " << i;
    }
}

TEST_F(Icon, ShowsTheFigureOfItsCaseAndNothingElse) {
    const std::set<Pixel> points = figure_points();
    for (const auto& [x, y] : points) {
        if (std::abs(x - kCentre) <= kNearAxesPx || std::abs(y - kCentre) <= kNearAxesPx) continue;
        ASSERT_EQ(colour_at(x, y), kIconColour) << "figure point (" << x << ", " << y << ")";
    }
    // The reverse check needs no exception near the axes: wiping can remove figure points there
    // but can't add any.
    for (int y = 0; y < kIconSidePx; ++y)
        for (int x = 0; x < kIconSidePx; ++x)
            if (inside_icon(x, y) && colour_at(x, y) == kIconColour) {
                ASSERT_TRUE(points.contains({x, y})) << "stray pixel (" << x << ", " << y << ")";
            }
}

TEST_F(Icon, FigureFillsTheIconWithoutTouchingTheFrame) {
    // The extremes start inverted, so the first figure pixel sets all four. If there is none, each
    // margin comes out as the full icon side and fails the upper bound below.
    int left = kIconSidePx, right = -1, top = kIconSidePx, bottom = -1;
    for (int y = 0; y < kIconSidePx; ++y)
        for (int x = 0; x < kIconSidePx; ++x)
            if (inside_icon(x, y) && colour_at(x, y) == kIconColour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Further in than a marker circle's radius, and no further than an eighth of the icon.
    for (const int margin : {left, top, kIconSidePx - 1 - right, kIconSidePx - 1 - bottom}) {
        EXPECT_GT(margin, 4);
        EXPECT_LT(margin, kIconSidePx / 8);
    }
}

}  // namespace

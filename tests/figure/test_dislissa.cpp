/*
 * Draws figures with DISLISSA() on a device that shows nothing, and judges them by the pixels left
 * on the screen and the passes reported. The fixture installs the device, opens the screen,
 * measures a marker circle and selects the plot window, in that order. A test then sets up a case
 * through the globals TABCASI, CASONUM and ZOOM, and DISLISSA() calls the device back as it draws.
 * Expected positions come from point_offsets() at the times of pass_times(), and the marker shape
 * from the measured circle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "pass_times.h"
#include "platform/device.h"
#include "startup/open_screen.h"
#include "support/pixels.h"
#include "surface/grafica.h"
#include "window/window.h"

namespace {

// A phase of a quarter turn puts a sine at its extreme at T = 0, so the first point is known
// beforehand: at zoom 140 the offset is -140 or 140.
constexpr SINGLE kMinusHalfPi = -1.5707963705062866F;
constexpr SINGLE kHalfPi = 1.5707963705062866F;

// The plot window's centre on the screen, and its inside without the frame.
constexpr int kCx = 419;
constexpr int kCy = 200;
constexpr gfx::Rect kInside{201, 2, 637, 399};

// Shows nothing; counts the passes and keeps the screen as it was after the first one.
class PassRecorder final : public gfx::Device {
public:
    // A list and not a number, so that a missing or a second announcement can be told apart.
    std::vector<long long> announced;
    long long passes = 0;
    std::optional<gfx::Framebuffer> after_first;

    void figure_begin(long long n, const sound::FigureCase&) override {
        EXPECT_EQ(passes, 0) << "announced after a pass";
        announced.push_back(n);
    }
    // The screen is copied here because later passes go on drawing over it. The key queue is left
    // alone, so no key cuts a drawing short.
    void figure_pass(gfx::Framebuffer& fb, gfx::KeyQueue&) override {
        if (++passes == 1) after_first = fb;
    }
};

using Pixel = std::pair<int, int>;

class Plotter : public ::testing::Test {
protected:
    // The recorder goes in before open_screen(), so that the screen opens on it. The circle is
    // measured before SETV(), while coordinates are still those of the whole screen.
    void SetUp() override {
        auto recorder = std::make_unique<PassRecorder>();
        reg = recorder.get();
        gfx::use_device(std::move(recorder));
        open_screen();
        circle = measure_circle();
        RESETVIEW();
        SETV(VETTFIN[1]);
    }
    void TearDown() override { gfx::use_device(nullptr); }

    // The pixels that a marker circle sets around its centre, as the surface draws them.
    static std::vector<Pixel> measure_circle() {
        // The box scanned reaches 5 pixels from the centre, two more than the radius. Drawing the
        // same circle again in colour 0 then removes it.
        SETCOLOR(1);
        CIRCLE(20, 460, 3);
        std::vector<Pixel> points;
        for (int y = 455; y <= 465; ++y)
            for (int x = 15; x <= 25; ++x)
                if (gfx::screen().at(x, y) == 1) points.emplace_back(x - 20, y - 460);
        SETCOLOR(0);
        CIRCLE(20, 460, 3);
        return points;
    }

    // ZOOM is worked out from the table as it stands, so a test has to change TABCASI before this
    // call.
    void draw_case(int case_number) {
        CASONUM = static_cast<std::int16_t>(case_number);
        ZOOM = zoom_for(TABCASI[case_number]);
        DISLISSA();
    }

    // The screen pixels of the figure's points, pass by pass.
    static std::vector<Pixel> figure_points(const SISTEMA& case_number, int passes) {
        // Here case_number is the system itself, not its index. The zoom is fixed at 140, which
        // fits the presets but not a case with other amplitudes. Y is subtracted because screen
        // rows grow downwards.
        std::vector<Pixel> points;
        for (SINGLE t : pass_times(passes)) {
            const CRET s = point_offsets(case_number, 140, t);
            points.emplace_back(kCx + s.X, kCy - s.Y);
        }
        return points;
    }

    static int colour(Pixel p) { return gfx::screen().at(p.first, p.second); }

    // PUTPIXEL counts from the window's corner, which is at (200, 1) on the screen.
    static void paint_inside(int c) {
        for (int y = kInside.y1; y <= kInside.y2; ++y)
            for (int x = kInside.x1; x <= kInside.x2; ++x) PUTPIXEL(x - 200, y - 1, c);
    }

    static int count_inside(int c) {
        return count_colour(gfx::screen(), kInside.x1, kInside.y1, kInside.width(), kInside.height(), c);
    }

    // The colour that the current colour gives a pixel of the window.
    static int current_colour() {
        // This draws over the pixel it reads, so call it after the other checks of the window.
        LINE(3, 3, 3, 3);
        return gfx::screen().at(203, 4);
    }

    // Borrowed: use_device() has taken ownership of the recorder, and the pointer is good until
    // TearDown() replaces the device.
    PassRecorder* reg = nullptr;
    std::vector<Pixel> circle;
};

TEST_F(Plotter, TheMeasuredCircleHasRadius3) {
    // An empty circle would let the loops over it in other tests pass without checking a pixel.
    // The tolerance accepts squared distances from 5 to 13: (2, 2) gives 8 and passes, while (1,
    // 1) gives 2 and would mean a filled disc.
    ASSERT_FALSE(circle.empty());
    for (const auto& [x, y] : circle) EXPECT_NEAR(x * x + y * y, 9, 4) << x << ", " << y;
}

class PlotterPreset : public Plotter, public ::testing::WithParamInterface<std::pair<int, long long>> {};

TEST_P(PlotterPreset, AnnouncesAndPacesEveryPass) {
    const auto [case_number, passes] = GetParam();
    draw_case(case_number);
    ASSERT_EQ(reg->announced.size(), 1U);
    EXPECT_EQ(reg->announced[0], passes);
    EXPECT_EQ(reg->passes, passes);
}

// A turn is 2 Pi * 300 = 1884.96 steps of about 1/300, hence 1885 passes with the one at T = 0.
// Case 4 takes one more, so its last pass has index 1885 in the tests below.
INSTANTIATE_TEST_SUITE_P(Presets, PlotterPreset,
                         ::testing::Values(std::pair{1, 1885LL}, std::pair{2, 1885LL}, std::pair{3, 1885LL},
                                           std::pair{4, 1886LL}, std::pair{5, 1885LL}, std::pair{6, 1885LL},
                                           std::pair{7, 1885LL}));

TEST_F(Plotter, ThePhaseDoesNotChangeThePasses) {
    TABCASI[4].SENO2.FI = kMinusHalfPi;
    draw_case(4);
    EXPECT_EQ(reg->passes, 1886);
}

class PlotterColour : public Plotter, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(PlotterColour, SetsTheFigureInTheWindowsColourAndNothingElse) {
    const int c = GetParam();
    MODIFCOLOR(GetParam(), VETTFIN[1]);
    draw_case(2);
    const std::vector<Pixel> points = figure_points(TABCASI[2], 1885);
    const std::set<Pixel> point_set(points.begin(), points.end());
    int far = 0;
    for (const Pixel& p : points) {
        // Pixels within reach of a marker circle or on an axis may have been erased or covered.
        if (std::abs(p.first - kCx) <= 3 || std::abs(p.second - kCy) <= 3) continue;
        // Counted so that the points skipped near the axes cannot empty the test: more than 1500
        // of the 1885 have to be looked at.
        ++far;
        EXPECT_EQ(colour(p), c) << p.first << ", " << p.second;
    }
    EXPECT_GT(far, 1500);
    // The converse check: a pixel of the figure's colour has to be one of the computed points. The
    // frame is left out of the scan, since it can have the same colour.
    for (int y = kInside.y1; y <= kInside.y2; ++y)
        for (int x = kInside.x1; x <= kInside.x2; ++x)
            if (gfx::screen().at(x, y) == c) {
                EXPECT_TRUE(point_set.count({x, y})) << "stray point " << x << ", " << y;
            }
}

// Neither colour is that of the background (0), the markers (12) or the axes (15), which the scan
// would otherwise take for stray points.
INSTANTIATE_TEST_SUITE_P(WindowColour, PlotterColour, ::testing::Values(std::int16_t{11}, std::int16_t{10}));

TEST_F(Plotter, LeavesTheLastMarkersCrossedByTheWhiteAxes) {
    TABCASI[4].SENO2.FI = kMinusHalfPi;
    draw_case(4);
    // The last time is just past 2 Pi, so the point is back near (0, -140). The horizontal marker
    // is then at the centre and the vertical one 140 pixels below it, too far apart to overlap.
    const CRET last = point_offsets(TABCASI[4], 140, pass_times(1886)[1885]);
    ASSERT_LT(last.Y, -130) << "the vertical marker ends near the bottom";
    for (const Pixel& centre : {Pixel{kCx + last.X, kCy}, Pixel{kCx, kCy - last.Y}})
        for (const auto& [dx, dy] : circle) {
            const Pixel p{centre.first + dx, centre.second + dy};
            // White wins where a circle meets an axis, so the axes have to be drawn after the last
            // markers.
            const int expected = p.first == kCx || p.second == kCy ? 15 : 12;
            EXPECT_EQ(colour(p), expected) << p.first << ", " << p.second;
        }
    for (int x = kInside.x1; x <= kInside.x2; ++x) EXPECT_EQ(gfx::screen().at(x, kCy), 15) << x;
    for (int y = kInside.y1; y <= kInside.y2; ++y) EXPECT_EQ(gfx::screen().at(kCx, y), 15) << y;
    EXPECT_EQ(gfx::screen().at(kCx, 1), 15) << "the axis crosses the frame";
    EXPECT_EQ(gfx::screen().at(kCx, 0), 0) << "and is clipped to the window";
    EXPECT_EQ(current_colour(), 15);
}

TEST_F(Plotter, ErasingCirclesBlackenWhatLiesOnTheirPath) {
    // (+50, +2) is on the circle of the marker at +48 on the horizontal axis; (+50, +20) is on
    // no marker's path and off the figure.
    ASSERT_TRUE(std::count(circle.begin(), circle.end(), Pixel{2, 2}));
    // In case 2 the horizontal marker moves at most 140 / 300, about 0.47 pixels a pass, so it
    // skips no column and does stop at +48. Its circle is erased by drawing it in black, which
    // does not bring back what was underneath.
    const Pixel on_path{kCx + 50, kCy + 2};
    const Pixel off_path{kCx + 50, kCy + 20};
    PUTPIXEL(on_path.first - 200, on_path.second - 1, 9);
    PUTPIXEL(off_path.first - 200, off_path.second - 1, 9);
    draw_case(2);
    EXPECT_EQ(colour(on_path), 0);
    EXPECT_EQ(colour(off_path), 9);
}

TEST_F(Plotter, TheFirstPassErasesOnlyTheFirstMarkersCircles) {
    TABCASI[4].SENO2.FI = kMinusHalfPi;
    // On a black window an erasing circle would leave no trace. Over colour 9 it would, and so
    // would axes drawn before the first pass ended.
    paint_inside(9);
    draw_case(4);
    ASSERT_TRUE(reg->after_first);
    const gfx::Framebuffer& first = *reg->after_first;
    // First point (0, -140): the vertical marker sits on it, the horizontal one on the centre.
    std::set<Pixel> circles;
    for (const auto& [dx, dy] : circle) {
        circles.insert({kCx + dx, kCy + dy});
        circles.insert({kCx + dx, kCy + 140 + dy});
    }
    for (int y = kInside.y1; y <= kInside.y2; ++y)
        for (int x = kInside.x1; x <= kInside.x2; ++x) {
            const int expected = circles.count({x, y}) ? 12 : x == kCx && y == kCy + 140 ? 11 : 9;
            ASSERT_EQ(first.at(x, y), expected) << x << ", " << y;
        }
}

struct FarAway {
    SINGLE zoom;
    bool visible;
};

class PlotterFarAway : public Plotter, public ::testing::WithParamInterface<FarAway> {};

TEST_P(PlotterFarAway, APointBeyond16BitsIsClippedNotWrapped) {
    // Both frequencies 0: one pass at T = 0, the point at (+ZOOM, +ZOOM) from the centre.
    TABCASI[8] = SISTEMA{{1, kHalfPi, 0}, {1, kHalfPi, 0}};
    // Set by hand rather than with draw_case(), which would replace ZOOM with 140 for these
    // amplitudes.
    CASONUM = 8;
    ZOOM = GetParam().zoom;
    DISLISSA();
    EXPECT_EQ(reg->passes, 1);
    const bool visible = GetParam().visible;
    // If the coordinates wrapped at 16 bits, the far points would land here: 65546 - 65536 = 10,
    // and -65526 + 65536 = 10 as well. The zooms of 3e9 and 1e30 do the same test beyond the range
    // of a signed 32-bit integer.
    EXPECT_EQ(colour({kCx + 10, kCy - 10}), visible ? 11 : 0);
    EXPECT_EQ(count_inside(11), visible ? 1 : 0);
    EXPECT_EQ(count_inside(12) > 0, visible) << "markers";
    EXPECT_EQ(colour({kCx + 10, kCy}), 15);
}

INSTANTIATE_TEST_SUITE_P(Zoom, PlotterFarAway,
                         ::testing::Values(FarAway{10, true}, FarAway{65546, false}, FarAway{-65526, false},
                                           FarAway{3e9F, false}, FarAway{1e30F, false}));

TEST_F(Plotter, AFigureWithoutAClosingTimeIsRefusedInWords) {
    TABCASI[8] = SISTEMA{{1, 0, -1e6F}, {1, 0, 1}};
    draw_case(8);
    EXPECT_TRUE(reg->announced.empty());
    EXPECT_EQ(reg->passes, 0);
    // The box starts inside out, so with no text x1 stays at 640 and x2 at -1, which the check
    // after the loop catches.
    int x1 = 640, x2 = -1, y1 = 480, y2 = -1;
    for (int y = kInside.y1; y <= kInside.y2; ++y)
        for (int x = kInside.x1; x <= kInside.x2; ++x) {
            const int c = gfx::screen().at(x, y);
            // Black and the text's colour alone are allowed, so a stray axis or figure point fails
            // here.
            ASSERT_TRUE(c == 0 || c == 12) << "colour " << c << " at " << x << ", " << y;
            if (c == 0) continue;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
            y1 = std::min(y1, y);
            y2 = std::max(y2, y);
        }
    ASSERT_LE(x1, x2) << "no text";
    EXPECT_GT(x2 - x1, 100) << "the whole sentence";
    EXPECT_NEAR((x1 + x2) / 2.0, kCx, 3);
    EXPECT_LE(y1, kCy);
    EXPECT_GE(y2, kCy);
    EXPECT_EQ(gfx::screen().at(200, 1), 11) << "the frame stays";
    EXPECT_EQ(current_colour(), 15);
}

}  // namespace

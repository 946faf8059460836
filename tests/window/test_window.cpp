/*
 * Exercises the window layer through the fields of a WINDAT and the pixels that its calls leave in
 * the framebuffer. The fixture runs INIT and INITGRAPH before each test, so the drawing calls have
 * a surface to work on. SETV draws a frame and also changes the current viewport and colour, so
 * the order of calls within a test decides where later drawing lands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/device.h"
#include "support/pixels.h"
#include "support/surface.h"
#include "window/controllo.h"
#include "window/window.h"

namespace {

class Window : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        INIT();
        INITGRAPH(GR, GM, "");
    }
};

TEST_F(Window, SetWinCoordHalvesTheDifferencesTowardZero) {
    struct Case {
        std::int16_t x1, y1, x2, y2;
        std::int32_t zx, zy;
    };
    // ZERO is half the distance between the corners, not a screen position: 1 to 638 gives 637 / 2
    // = 318, and 10 to 7 gives -3 / 2 = -1. The last case's distance, 65535, exceeds 16 bits
    // though its half fits.
    const Case cases[] = {
        {1, 1, 199, 400, 99, 199},
        {200, 1, 638, 400, 219, 199},
        {1, 401, 638, 478, 318, 38},
        {10, 10, 7, 7, -1, -1},
        {-32768, -32768, 32767, 32767, 32767, 32767},
    };
    for (const Case& c : cases) {
        WINDAT w;
        // Filled in beforehand to show that SETWINCOORD leaves the other fields alone.
        w.COLORE = 11;
        w.CLIPPING = true;
        w.TITOLO = "piano";
        SETWINCOORD(c.x1, c.y1, c.x2, c.y2, w);
        EXPECT_EQ(w.ALTOSIN.X, c.x1);
        EXPECT_EQ(w.BASSODES.Y, c.y2);
        EXPECT_EQ(w.ZERO.X, c.zx);
        EXPECT_EQ(w.ZERO.Y, c.zy);
        EXPECT_EQ(ZEROX(w), c.zx);
        EXPECT_EQ(ZEROY(w), c.zy);
        EXPECT_EQ(w.COLORE, 11);
        EXPECT_TRUE(w.CLIPPING);
        EXPECT_EQ(w.TITOLO, "piano");
    }
}

TEST_F(Window, InitMeasuresTheWholeScreen) {
    EXPECT_EQ(STANDARDSCREEN.ALTOSIN.X, 0);
    EXPECT_EQ(STANDARDSCREEN.ALTOSIN.Y, 0);
    EXPECT_EQ(STANDARDSCREEN.BASSODES.X, 639);
    EXPECT_EQ(STANDARDSCREEN.BASSODES.Y, 479);
    EXPECT_EQ(STANDARDSCREEN.ZERO.X, 0);
    EXPECT_EQ(STANDARDSCREEN.ZERO.Y, 0);
    EXPECT_TRUE(STANDARDSCREEN.TITOLO.empty());
    EXPECT_EQ(STANDARDSCREEN.COLORE, 2);
    EXPECT_TRUE(STANDARDSCREEN.CLIPPING);
    EXPECT_NE(GR, DETECT);
}

TEST_F(Window, SetVFramesTheWindowAndClearViewportErasesTheFrame) {
    WINDAT w;
    SETWINCOORD(10, 20, 15, 24, w);
    MODIFCOLOR(11, w);
    CLIPON(w);
    RESETVIEW();
    SETV(w);
    // The region reaches one pixel beyond the window on each side, so the dots prove that the
    // frame keeps to 10..15 by 20..24.
    EXPECT_EQ(region(fb(), 9, 19, 8, 7),
              "........\n"
              ".BBBBBB.\n"
              ".B....B.\n"
              ".B....B.\n"
              ".B....B.\n"
              ".BBBBBB.\n"
              "........\n");
    // Coordinates count from the window's corner, so x = -1 is screen column 9.
    PUTPIXEL(-1, 0, 5);
    EXPECT_EQ(fb().at(9, 20), 0) << "the window clips";
    // PUTPIXEL is given its colour; a line of one point shows the current one.
    LINE(1, 1, 1, 1);
    EXPECT_EQ(fb().at(11, 21), 11) << "SETV leaves the window's colour current";
    CLEARVIEWPORT();
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 0), 640 * 480);
}

// The window lands at 102..108 by 103..105, but the viewport ends at column 104, so three columns
// remain and the right side is lost.
TEST_F(Window, SetVInsideASmallerViewportIsShiftedAndClipped) {
    SETVIEWPORT(100, 100, 104, 200, true);
    WINDAT w;
    SETWINCOORD(2, 3, 8, 5, w);
    MODIFCOLOR(12, w);
    SETV(w);
    EXPECT_EQ(region(fb(), 100, 102, 10, 5),
              "..........\n"
              "..CCC.....\n"
              "..C.......\n"
              "..CCC.....\n"
              "..........\n");
}

TEST_F(Window, ResetViewMakesTheWholeScreenTheViewport) {
    SETVIEWPORT(100, 100, 104, 200, true);
    RESETVIEW();
    PUTPIXEL(0, 0, 3);
    PUTPIXEL(639, 479, 3);
    EXPECT_EQ(fb().at(0, 0), 3);
    EXPECT_EQ(fb().at(639, 479), 3);
}

// A value out of its range stops the program with one line naming it, as any stop does, and
// before anything of the call is drawn.
TEST_F(Window, AValueOutOfRangeStopsTheProgramWithOneLine) {
    WINDAT negative_colour;
    SETWINCOORD(1, 1, 10, 10, negative_colour);
    // MODIFCOLOR takes -1 without stopping; the check comes in SETV.
    MODIFCOLOR(-1, negative_colour);
    WINDAT far_centre;
    far_centre.ZERO = CRET{40000, -40000};
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const Case cases[] = {
        {[&] { SETV(negative_colour); }, "COLORE of SETV = -1 is outside 0..65535"},
        {[&] { ZEROX(far_centre); }, "ZERO.X of ZEROX = 40000 is outside -32768..32767"},
        {[&] { ZEROY(far_centre); }, "ZERO.Y of ZEROY = -40000 is outside -32768..32767"},
        {[] { check_integer(32768, "just above"); }, "just above = 32768 is outside -32768..32767"},
        {[] { check_integer(-32769, "just below"); }, "just below = -32769 is outside -32768..32767"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // Stays -1 when the call returns without a stop.
        int exit_code = -1;
        try {
            c.call();
        } catch (const gfx::Stop& stop) {
            exit_code = stop.exit_code;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "curvisca: range check failed: " + c.line + "\n");
        EXPECT_EQ(exit_code, kRangeCheckExitCode) << c.line;
    }
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 0), 640 * 480) << "something was drawn";
    // The limits themselves are accepted and returned.
    EXPECT_EQ(check_integer(32767, "the top"), 32767);
    EXPECT_EQ(check_integer(-32768, "the bottom"), -32768);
}

}  // namespace

/*
 * Draws through the surface's calls and reads the result back from the frame buffer, as single
 * pixels, as a small picture in text, or as the count of one colour over an area given by corner,
 * width and height. Viewport calls take both corners inclusive, so expected sizes are a difference
 * plus one. Counting a colour over the whole screen also catches pixels that landed where they
 * should not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pixels.h"
#include "support/surface.h"
#include "surface/state.h"
#include "surface/tastiera.h"

namespace {

using Surface = SurfaceTest;

TEST_F(Surface, OpensWithTheWholeScreenClippedAndBlack) {
    EXPECT_EQ(GETMAXX(), 639);
    EXPECT_EQ(GETMAXY(), 479);
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 0), 640 * 480);
    PUTPIXEL(639, 479, 3);
    PUTPIXEL(640, 0, 3);
    PUTPIXEL(-1, 0, 3);
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 3), 1);
}

TEST_F(Surface, SetViewportTakesExactlyTheRectanglesOnTheScreen) {
    struct Case {
        int x1, y1, x2, y2;
        bool taken;
    };
    const Case cases[] = {
        {0, 0, 639, 479, true}, {639, 479, 639, 479, true}, {0, 0, 0, 0, true},      {5, 7, 5, 9, true},
        {-1, 0, 10, 10, false}, {0, -1, 10, 10, false},     {11, 0, 10, 10, false},  {0, 11, 10, 10, false},
        {0, 0, 640, 10, false}, {0, 0, 10, 480, false},     {639, 0, 640, 0, false}, {0, 479, 0, 480, false},
    };
    for (const Case& c : cases) {
        SETVIEWPORT(0, 0, 639, 479, true);
        CLEARVIEWPORT();
        SETVIEWPORT(10, 20, 30, 40, true);
        // A refused rectangle has to leave the viewport set just before, 10,20 to 30,40, whose far
        // corner is 20,20 in its own coordinates.
        SETVIEWPORT(c.x1, c.y1, c.x2, c.y2, true);
        // The origin, the far corner and the first pixels past it, in the viewport's coordinates.
        const int w = c.taken ? c.x2 - c.x1 : 20;
        const int h = c.taken ? c.y2 - c.y1 : 20;
        PUTPIXEL(0, 0, 5);
        PUTPIXEL(w, h, 6);
        PUTPIXEL(w + 1, 0, 7);
        PUTPIXEL(0, h + 1, 7);
        PUTPIXEL(-1, 0, 7);
        const int x0 = c.taken ? c.x1 : 10;
        const int y0 = c.taken ? c.y1 : 20;
        const std::string name =
            std::to_string(c.x1) + "," + std::to_string(c.y1) + "," + std::to_string(c.x2) + "," + std::to_string(c.y2);
        // In a viewport of one pixel the origin is also the far corner, so the later colour, 6, is
        // the one left.
        EXPECT_EQ(fb().at(x0, y0), w == 0 && h == 0 ? 6 : 5) << name;
        EXPECT_EQ(fb().at(x0 + w, y0 + h), 6) << name;
        EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 7), 0) << name << ": drawn outside the viewport";
    }
}

TEST_F(Surface, KeysTypedBeforeTheScreenOpensForGoodAreDropped) {
    struct Case {
        const char* what;
        std::vector<gfx::Keystroke> typed;
        int read;
    };
    const Case cases[] = {
        {"plain keys", {{'a', 0}, {'b', 0}}, 0},
        {"an extended key half read", {{0, 59}}, 1},
    };
    for (const Case& c : cases) {
        gfx::KeyQueue& keys = gfx::surface_state().keys;
        for (const gfx::Keystroke& k : c.typed) keys.push(k);
        // Reading an extended key once takes only its leading 0 and leaves the scan code 59
        // pending; opening the screen has to drop that half too.
        for (int i = 0; i < c.read; ++i) READKEY();
        std::int16_t driver = DETECT, mode = 0;
        INITGRAPH(driver, mode, "");
        INITGRAPH(driver, mode, "");
        EXPECT_FALSE(KEYPRESSED()) << c.what;
        keys.push({'k', 0});
        EXPECT_EQ(READKEY(), 'k') << c.what << ": a key typed once the screen is open is kept";
    }
}

TEST_F(Surface, ClearViewportFillsItsEdgesAndKeepsTheColour) {
    SETCOLOR(9);
    for (int y = 0; y < 30; ++y) LINE(0, y, 30, y);
    SETVIEWPORT(5, 6, 20, 25, true);
    CLEARVIEWPORT();
    // From 5 to 20 is 16 columns and from 6 to 25 is 20 rows, both edges included.
    EXPECT_EQ(count_colour(fb(), 5, 6, 16, 20, 0), 16 * 20);
    EXPECT_EQ(count_colour(fb(), 0, 0, 31, 30, 9), 31 * 30 - 16 * 20);
    PUTPIXEL(0, 0, 0);
    // A line of one point shows the current colour: still 9 after the wipe and after a pixel put
    // in 0.
    LINE(1, 1, 1, 1);
    EXPECT_EQ(fb().at(6, 7), 9);
}

TEST_F(Surface, ClippingOffStillStopsAtTheScreenEdge) {
    SETVIEWPORT(100, 100, 110, 110, false);
    SETCOLOR(4);
    LINE(-200, -5, 5, -5);
    EXPECT_EQ(fb().at(95, 95), 4);
    EXPECT_EQ(fb().at(0, 95), 4);
    // The line runs from screen x -100 to 105 on row 95, of which 0 to 105 is visible: 106 pixels.
    EXPECT_EQ(count_colour(fb(), 0, 95, 640, 1, 4), 106);
    SETVIEWPORT(100, 100, 110, 110, true);
    PUTPIXEL(-1, 0, 4);
    PUTPIXEL(11, 0, 4);
    EXPECT_EQ(count_colour(fb(), 0, 100, 640, 1, 4), 0);
}

TEST_F(Surface, RectangleAndPixelsLeaveTheCurrentColour) {
    SETVIEWPORT(10, 10, 20, 20, true);
    SETCOLOR(14);
    RECTANGLE(0, 0, 3, 2);
    PUTPIXEL(1, 1, 2);
    CIRCLE(5, 5, 0);
    // The region starts one pixel outside the viewport, so its border of dots shows nothing
    // leaked. The circle of radius 0 is a single pixel, at 15,15 on the screen.
    EXPECT_EQ(region(fb(), 9, 9, 6, 5),
              "......\n"
              ".EEEE.\n"
              ".E2.E.\n"
              ".EEEE.\n"
              "......\n");
    EXPECT_EQ(fb().at(15, 15), 14);
}

TEST_F(Surface, TextWithoutFontsDrawsNothing) {
    OUTTEXTXY(10, 10, "Curvisca");
    EXPECT_EQ(TEXTWIDTH("Curvisca"), 0);
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 0), 640 * 480);
}

}  // namespace

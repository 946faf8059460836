#include <gtest/gtest.h>

#include "support/pixels.h"
#include "support/surface.h"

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

TEST_F(Surface, SetViewportRefusesAnythingOutsideTheScreenOrReversed) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case refused[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {11, 0, 10, 10},
                            {0, 11, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}};
    for (const Case& c : refused) {
        SETVIEWPORT(10, 20, 30, 40, true);
        SETVIEWPORT(c.x1, c.y1, c.x2, c.y2, false);
        PUTPIXEL(0, 0, 5);
        PUTPIXEL(-1, 0, 6);
        EXPECT_EQ(fb().at(10, 20), 5) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        EXPECT_EQ(fb().at(9, 20), 0) << "clipping changed by a refused viewport";
    }
    SETVIEWPORT(639, 479, 639, 479, true);
    PUTPIXEL(0, 0, 7);
    EXPECT_EQ(fb().at(639, 479), 7);
}

TEST_F(Surface, ClearViewportFillsItsEdgesAndKeepsTheColour) {
    SETCOLOR(9);
    for (int y = 0; y < 30; ++y) LINE(0, y, 30, y);
    SETVIEWPORT(5, 6, 20, 25, true);
    CLEARVIEWPORT();
    EXPECT_EQ(count_colour(fb(), 5, 6, 16, 20, 0), 16 * 20);
    EXPECT_EQ(count_colour(fb(), 0, 0, 31, 30, 9), 31 * 30 - 16 * 20);
    PUTPIXEL(0, 0, 0);
    LINE(1, 1, 1, 1);
    EXPECT_EQ(fb().at(6, 7), 9);
}

TEST_F(Surface, ClippingOffStillStopsAtTheScreenEdge) {
    SETVIEWPORT(100, 100, 110, 110, false);
    SETCOLOR(4);
    LINE(-200, -5, 5, -5);
    EXPECT_EQ(fb().at(95, 95), 4);
    EXPECT_EQ(fb().at(0, 95), 4);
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

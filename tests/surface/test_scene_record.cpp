#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "support/surface.h"
#include "surface/scene_record.h"

namespace {

// The surface with a record kept, as a run asked for a vector picture does it.
class SceneRecordTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        gfx::keep_scene_record(true);
    }
    void TearDown() override { gfx::keep_scene_record(false); }

    static const std::vector<gfx::RecordedItem>& items() { return gfx::scene_record()->items(); }
    template <typename T>
    static int count() {
        int n = 0;
        for (const gfx::RecordedItem& item : items()) n += std::holds_alternative<T>(item);
        return n;
    }
};

TEST(SceneRecordKept, OnlyWhenAsked) {
    EXPECT_EQ(gfx::scene_record(), nullptr);
    gfx::keep_scene_record(true);
    EXPECT_NE(gfx::scene_record(), nullptr);
    gfx::keep_scene_record(false);
    EXPECT_EQ(gfx::scene_record(), nullptr);
}

// A wipe takes away what lies wholly under it, in the viewport's place on the screen, and keeps
// what only crosses it.
TEST_F(SceneRecordTest, AWipeTakesWhatLiesWhollyUnderIt) {
    SETCOLOR(14);
    LINE(10, 10, 20, 10);   // under the wipe
    LINE(10, 12, 100, 12);  // across its edge
    CIRCLE(30, 30, 3);      // under it
    LINE(10, 60, 20, 60);   // below it
    SETVIEWPORT(5, 5, 50, 50, true);
    LINE(0, 40, 10, 40);  // under it, in the viewport's coordinates
    CLEARVIEWPORT();
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(std::get<gfx::RecordedLine>(items()[0]).x2, 100);
    EXPECT_EQ(std::get<gfx::RecordedLine>(items()[1]).y1, 60);
    SETVIEWPORT(0, 0, 639, 479, true);
    CLEARVIEWPORT();
    EXPECT_TRUE(items().empty());
}

// The plotter's markers: a circle drawn in black takes away the last circle of that place and
// size, and draws nothing itself; so do black lines.
TEST_F(SceneRecordTest, ACircleDrawnAgainInBlackTakesItAway) {
    SETCOLOR(12);
    CIRCLE(100, 200, 3);
    CIRCLE(300, 200, 3);
    SETCOLOR(0);
    CIRCLE(100, 200, 3);
    CIRCLE(300, 200, 2);
    LINE(0, 0, 639, 479);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(std::get<gfx::RecordedCircle>(items()[0]).x, 300);
}

// A call drawn again is kept once, on top of what came between.
TEST_F(SceneRecordTest, ACallDrawnAgainIsKeptOnceOnTop) {
    SETCOLOR(15);
    LINE(0, 100, 639, 100);
    SETCOLOR(11);
    LINE(5, 5, 6, 6);
    SETCOLOR(15);
    LINE(0, 100, 639, 100);
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(std::get<gfx::RecordedLine>(items()[1]).colour, 15);
    SETCOLOR(14);
    LINE(0, 100, 639, 100);
    EXPECT_EQ(items().size(), 3u) << "another colour is another call";
}

// A figure counts the passes drawn, never more than it announced, each figure its own.
TEST_F(SceneRecordTest, AFigureCountsItsPasses) {
    const sound::FigureCase figure{{1, 0, 1}, {1, 0, 2}};
    SETVIEWPORT(200, 1, 638, 400, true);
    gfx::figure_begin(3, figure, {219, 199, 140, 11});
    for (int pass = 0; pass < 5; ++pass) gfx::figure_pass();
    gfx::figure_begin(10, figure, {219, 199, 70, 11});
    gfx::figure_pass();
    ASSERT_EQ(count<gfx::RecordedFigure>(), 2);
    const auto& first = std::get<gfx::RecordedFigure>(items()[0]);
    const auto& second = std::get<gfx::RecordedFigure>(items()[1]);
    EXPECT_EQ(first.drawn, 3);
    EXPECT_EQ(second.drawn, 1);
    EXPECT_EQ(first.plot.centre_x, 419) << "in screen pixels";
    EXPECT_EQ(first.plot.centre_y, 200);
    // The plot window's wipe takes both.
    CLEARVIEWPORT();
    EXPECT_EQ(count<gfx::RecordedFigure>(), 0);
}

// The screen opened again starts a new record.
TEST_F(SceneRecordTest, OpeningTheScreenStartsAfresh) {
    SETCOLOR(3);
    LINE(1, 1, 2, 2);
    std::int16_t driver = DETECT, mode = 0;
    INITGRAPH(driver, mode, "");
    EXPECT_EQ(items().size(), 1u) << "the detecting open shows nothing new";
    INITGRAPH(driver, mode, "");
    EXPECT_TRUE(items().empty());
}

}  // namespace

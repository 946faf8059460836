#include <gtest/gtest.h>

#include <limits>

#include "platform/pace.h"

namespace {

using gfx::FigurePace;

constexpr long long kPresetPasses = 1885;

TEST(Pace, APresetTakesTwoSecondsAtSpeedOneAndNoFigureMoreThanTen) {
    struct Case {
        long long passes;
        double speed;
        double rate, length_s;
    };
    const Case cases[] = {
        {kPresetPasses, 1, 942.5, 2},
        {kPresetPasses, 2, 1885, 1},
        {kPresetPasses, 0.5, 471.25, 4},
        {20000, 1, 2000, 10},
        {100000, 4, 10000, 10},
        {100, 1, 942.5, 100 / 942.5},
        {0, 1, 942.5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(gfx::passes_per_second(c.passes, c.speed), c.rate) << c.passes << " at " << c.speed;
        FigurePace pace;
        pace.begin(c.passes, c.speed);
        EXPECT_TRUE(pace.paced());
        EXPECT_DOUBLE_EQ(pace.length_s(), c.length_s) << c.passes << " at " << c.speed;
    }
}

TEST(Pace, SpeedZeroOrLessDrawsUnpaced) {
    for (const double speed : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(gfx::passes_per_second(kPresetPasses, speed), 0) << speed;
        FigurePace pace;
        pace.begin(kPresetPasses, speed);
        pace.pass_drawn();
        EXPECT_FALSE(pace.paced());
        EXPECT_EQ(pace.length_s(), 0);
        EXPECT_EQ(pace.due_s(), 0);
        EXPECT_FALSE(pace.ahead(-100, 0)) << "an unpaced drawing never waits";
    }
}

TEST(Pace, EachPassIsDueAtItsShareOfTheFigureAndANewFigureStartsAgain) {
    FigurePace pace;
    pace.begin(kPresetPasses, 1);
    EXPECT_EQ(pace.due_s(), 0);
    for (int i = 0; i < 943; ++i) pace.pass_drawn();
    EXPECT_DOUBLE_EQ(pace.due_s(), 943 / 942.5);
    pace.begin(kPresetPasses, 2);
    pace.pass_drawn();
    EXPECT_DOUBLE_EQ(pace.due_s(), 1 / 1885.0);
}

TEST(Pace, TheDrawingWaitsOnlyOnceItIsARefreshAhead) {
    FigurePace pace;
    pace.begin(kPresetPasses, 1);
    for (int i = 0; i < 16; ++i) pace.pass_drawn();
    const double refresh_s = 1 / 60.0;
    // 16 passes are due at 16.98 ms.
    EXPECT_TRUE(pace.ahead(0, refresh_s));
    EXPECT_TRUE(pace.ahead(pace.due_s() - refresh_s, refresh_s)) << "exactly a refresh ahead";
    EXPECT_FALSE(pace.ahead(pace.due_s() - refresh_s + 1e-9, refresh_s));
    EXPECT_FALSE(pace.ahead(pace.due_s() + 1, refresh_s)) << "a drawing behind its schedule draws on";
}

// Drawn on a clock that stands still while it draws and jumps to the schedule when it waits,
// a figure waits once a refresh and ends on time.
TEST(Pace, AFigureWaitsOnceARefreshNotOnceAPass) {
    struct Case {
        double speed, refresh_s;
        int waits;
    };
    // At 942.5 passes a second a refresh of 60 Hz is 15.7 passes: a wait every 16th pass, the
    // last 13 passes drawn at once; 7 passes at 144 Hz, 32 at speed 2; with no refresh, every pass.
    const Case cases[] = {{1, 1 / 60.0, 1885 / 16}, {1, 1 / 144.0, 1885 / 7}, {2, 1 / 60.0, 1885 / 32}, {1, 0, 1885}};
    for (const Case& c : cases) {
        FigurePace pace;
        pace.begin(kPresetPasses, c.speed);
        double clock_s = 0;
        int waits = 0;
        for (long long pass = 0; pass < kPresetPasses; ++pass) {
            pace.pass_drawn();
            if (!pace.ahead(clock_s, c.refresh_s)) continue;
            ++waits;
            clock_s = pace.due_s();
        }
        EXPECT_EQ(waits, c.waits) << "speed " << c.speed << ", refresh " << c.refresh_s;
        EXPECT_LE(clock_s, pace.length_s());
        EXPECT_GT(clock_s, pace.length_s() - c.refresh_s - 1e-9);
    }
}

}  // namespace

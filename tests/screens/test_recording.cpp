#include <gtest/gtest.h>

#include "app/start.h"
#include "support/gif.h"
#include "support/scratch.h"
#include "surface/grafica.h"

namespace {

TEST(Recording, HeadlessSessionRunsOnTheWindowsClock) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("session.gif");
    ASSERT_EQ(run_command_line({"--headless", "--keys", " 1", "--record", path}), 0);
    gfx::Decoded gif;
    ASSERT_NO_FATAL_FAILURE(gfx::read_gif(path, gif));
    ASSERT_GT(gif.frames.size(), 25u) << "a drawing of 2 s shows as it is drawn";
    int total_cs = 0;
    std::vector<std::uint8_t> canvas(gfx::kWidthPx * gfx::kHeightPx, 0);
    for (const gfx::DecodedFrame& f : gif.frames) {
        total_cs += f.delay_cs;
        gfx::draw_over(canvas, f);
    }
    // Title shown 0.6 s before the space bar, welcome 1.5 s, menu 0.6 s before the 1, the
    // drawing 2 s, and the last screen held 1 s.
    EXPECT_NEAR(total_cs, 570, 8);
    EXPECT_EQ(canvas, gfx::screen_of(gfx::screen()));
}

TEST(Recording, AnUnwritableFileStopsBeforeAnythingIsShown) {
    EXPECT_EQ(run_command_line({"--headless", "--keys", " 1", "--record", "/nonexistent/dir/s.gif"}), 1);
}

}  // namespace

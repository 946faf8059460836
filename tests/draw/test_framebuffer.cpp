#include <gtest/gtest.h>

#include <functional>

#include "draw/framebuffer.h"
#include "support/pixels.h"

namespace {

using gfx::Framebuffer;

// clear() skips the work on a screen known to be black: each way of writing a pixel must make
// it known not to be.
TEST(Framebuffer, ClearBlackensWhateverWroteLast) {
    const std::function<void(Framebuffer&)> writers[] = {
        [](Framebuffer& fb) { fb.set(3, 4, 9); },
        [](Framebuffer& fb) {
            fb.fill(gfx::Rect{1, 1, 5, 5}, 9);
        },
        [](Framebuffer& fb) { fb.pixels_for_write()[642] = 9; },
    };
    for (const auto& write : writers) {
        Framebuffer fb;
        fb.clear();
        write(fb);
        EXPECT_GT(count_colour(fb, 0, 0, 8, 8, 9), 0);
        fb.mark_shown();
        fb.clear();
        EXPECT_EQ(count_colour(fb, 0, 0, gfx::kWidthPx, gfx::kHeightPx, 0), gfx::kWidthPx * gfx::kHeightPx);
        EXPECT_TRUE(fb.dirty());
    }
}

}  // namespace

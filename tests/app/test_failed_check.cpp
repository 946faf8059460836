#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/start.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "support/gif.h"
#include "support/scratch.h"
#include "surface/grafica.h"
#include "window/controllo.h"
#include "window/window.h"

namespace {

// A front end that shows each screen to the host as it waits or pauses and types the space bar
// on the title; there it also breaks the plot window's colour, as a fault of the program would,
// so that the next framing of the plot window fails its range check.
class BreakingDevice final : public gfx::Device {
public:
    // `last_shown` gets the screen each time it is shown; both must outlive the device.
    BreakingDevice(gfx::Host& host, std::vector<std::uint8_t>& last_shown) : host_(host), last_shown_(last_shown) {}

    void open() override { host_.begin(); }
    void wait(gfx::Framebuffer& fb, gfx::KeyQueue& keys) override {
        if (waits_++ > 0) throw gfx::Stop{0};
        show(fb, 1);
        MODIFCOLOR(-1, VETTFIN[1]);
        keys.push({' ', 0});
    }
    void delay(gfx::Framebuffer& fb, gfx::KeyQueue&, int ms) override { show(fb, ms / 1000.0); }

private:
    void show(const gfx::Framebuffer& fb, double seconds) {
        host_.shown(fb, clock_s_);
        clock_s_ += seconds;
        last_shown_ = gfx::screen_of(fb);
    }

    gfx::Host& host_;
    int waits_ = 0;
    double clock_s_ = 0;
    std::vector<std::uint8_t>& last_shown_;
};

// A failed range check ends the run on the ordinary path: one line, its own exit status, and a
// whole recording of what was shown until then. What the program drew after the last call of
// its device was never shown, so it is not recorded either.
TEST(FailedCheck, EndsTheRunWithItsStatusAndTheRecordingWhole) {
    const ScratchFolder scratch;
    const std::string gif = scratch.file("session.gif");
    gfx::Session session(gif);
    ::testing::internal::CaptureStderr();
    std::vector<std::uint8_t> last_shown;
    const int code = run_on_device(std::make_unique<BreakingDevice>(session, last_shown));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "curvisca: range check failed: COLORE of SETV = -1 is outside 0..65535\n");
    EXPECT_EQ(code, kRangeCheckExitCode);
    EXPECT_TRUE(session.finish());
    gfx::Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded));
    EXPECT_GE(decoded.frames.size(), 2u) << "the title and the welcome";
    std::vector<std::uint8_t> canvas(gfx::kWidthPx * gfx::kHeightPx, 0);
    for (const gfx::DecodedFrame& f : decoded.frames) gfx::draw_over(canvas, f);
    EXPECT_TRUE(canvas == last_shown) << "the recording ends elsewhere";
}

}  // namespace

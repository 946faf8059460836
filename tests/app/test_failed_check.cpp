#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/start.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "session/session.h"
#include "startup/run.h"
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
        last_shown_.assign(fb.data(), fb.data() + gfx::kWidthPx * gfx::kHeightPx);
    }

    gfx::Host& host_;
    int waits_ = 0;
    double clock_s_ = 0;
    std::vector<std::uint8_t>& last_shown_;
};

// A failed range check ends the run on the ordinary path, as any other failure does: one line,
// its own exit status, and the session's outputs thrown away, an earlier file of the recording's
// name kept byte for byte and no temporary left.
TEST(FailedCheck, EndsTheRunWithItsStatusAndChangesNoFile) {
    const ScratchFolder scratch;
    const std::string gif = scratch.file("session.gif");
    std::ofstream(gif) << "an earlier recording";
    std::vector<std::uint8_t> last_shown;
    {
        gfx::SessionFiles files;
        files.record = gif;
        gfx::Session session(files);
        ASSERT_TRUE(session.claim());
        ::testing::internal::CaptureStderr();
        const int code = run_on_device(std::make_unique<BreakingDevice>(session, last_shown)).exit_code;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "curvisca: range check failed: COLORE of SETV = -1 is outside 0..65535\n");
        EXPECT_EQ(code, kRangeCheckExitCode);
        EXPECT_FALSE(last_shown.empty()) << "the title was shown before the check failed";
    }
    EXPECT_EQ(file_bytes(gif), "an earlier recording");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"session.gif"});
}

}  // namespace

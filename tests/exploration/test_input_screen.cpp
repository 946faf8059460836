#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/start.h"
#include "support/scratch.h"
#include "surface/grafica.h"

// The exploration on a recording (--input), headless, by its pixels. Its screens as a whole are
// the golden ones (tests/golden/screens.txt, lab-*).

namespace {

constexpr int kCentreX = 419;
constexpr int kCentreY = 200;
constexpr gfx::Rect kPlotInside{201, 2, 637, 399};
constexpr std::uint8_t kXColour = 11;
constexpr std::uint8_t kYColour = 14;

std::string golden(const std::string& name) { return std::string(CURVISCA_TEST_DATA) + "/golden/" + name; }

using Screen = std::vector<std::uint8_t>;

Screen screen_after(const std::string& keys, const std::vector<std::string>& more) {
    std::vector<std::string> args{"--headless", "--keys", keys};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(run_command_line(args), 0) << keys;
    const gfx::Framebuffer& fb = gfx::screen();
    return {fb.data(), fb.data() + gfx::kWidthPx * gfx::kHeightPx};
}

// The screen of tests/golden/lab-1to1.flac (440 Hz, x at 0.4 of full scale, y at 0.3 leading by
// 30 degrees, 1.5 s at 16 kHz) after `keys`.
Screen lab_after(const std::string& keys, const std::string& file = "lab-1to1.flac") {
    return screen_after(keys, {"--input", golden(file)});
}

std::uint8_t at(const Screen& s, int x, int y) { return s[static_cast<std::size_t>(y) * gfx::kWidthPx + x]; }

// The box of the plot's pixels of `colour`, about the centre: left, right, up, down reaches.
struct Reach {
    int left = 0, right = 0, up = 0, down = 0;
};
Reach reach_of(const Screen& s, std::uint8_t colour) {
    Reach r;
    for (int y = kPlotInside.y1; y <= kPlotInside.y2; ++y) {
        for (int x = kPlotInside.x1; x <= kPlotInside.x2; ++x) {
            if (at(s, x, y) != colour) continue;
            r.left = std::max(r.left, kCentreX - x);
            r.right = std::max(r.right, x - kCentreX);
            r.up = std::max(r.up, kCentreY - y);
            r.down = std::max(r.down, y - kCentreY);
        }
    }
    return r;
}

// Whether the column of x = 0 has a pixel of the figure within a pixel of `rise` above (below,
// for a negative one) the centre.
bool crosses_at(const Screen& s, int rise) {
    for (int dy = -1; dy <= 1; ++dy) {
        if (at(s, kCentreX, kCentreY - rise + dy) == kXColour) return true;
    }
    return false;
}

// The XY figure fills the plot at each channel's gain, the largest quarter octave that keeps it
// within 185 pixels: 0.4 at 2^(5/4) reaches 176, 0.3 at 2^(6/4) 157. The ellipse crosses x = 0 at
// y0 = ymax sin 30 degrees, half its height, as a pupil reads the phase off it.
TEST(InputScreen, TheXyFigureFillsThePlotAtEachChannelsGain) {
    const Screen s = lab_after("<wait 2s>");
    const Reach r = reach_of(s, kXColour);
    EXPECT_NEAR(r.left, 176, 1);
    EXPECT_NEAR(r.right, 176, 1);
    EXPECT_NEAR(r.up, 157, 1);
    EXPECT_NEAR(r.down, 157, 1);
    EXPECT_TRUE(crosses_at(s, 78));
    EXPECT_TRUE(crosses_at(s, -78));
    EXPECT_FALSE(crosses_at(s, 157));
}

// T shows the two channels against time across the plot, x and y in their colours at their
// gains; y, leading by 30 degrees, peaks a twelfth of a period before x.
TEST(InputScreen, TShowsBothChannelsAgainstTime) {
    const Screen s = lab_after("t<wait 2s>");
    const Reach x = reach_of(s, kXColour);
    const Reach y = reach_of(s, kYColour);
    EXPECT_EQ(x.left, 218);
    EXPECT_EQ(x.right, 218);
    EXPECT_NEAR(x.up, 176, 1);
    EXPECT_NEAR(y.up, 157, 1);
    // The first peak of each, from the left: four periods across 437 pixels, 109 a period.
    auto first_peak = [&](std::uint8_t colour, int top) {
        for (int px = kPlotInside.x1; px <= kPlotInside.x2; ++px) {
            if (at(s, px, kCentreY - top) == colour) return px;
        }
        return -1;
    };
    const int x_peak = first_peak(kXColour, 176);
    const int y_peak = first_peak(kYColour, 157);
    ASSERT_GT(x_peak, 0);
    ASSERT_GT(y_peak, 0);
    EXPECT_NEAR(std::fmod(x_peak - y_peak + 109.25, 109.25), 109.25 / 12, 3);
    // T again is the XY figure.
    EXPECT_EQ(lab_after("tt<wait 2s>"), lab_after("<wait 3200ms>"));
}

// W: four periods of the slower channel, then 20, 50 and 200 ms, and round again: counted as
// the peaks of x across the time view.
TEST(InputScreen, WCyclesTheStretchShown) {
    const std::pair<std::string, int> cases[] = {{"t", 4}, {"tw", 9}, {"tww", 22}, {"twwww", 4}};
    for (const auto& [keys, periods] : cases) {
        const Screen s = lab_after(keys + "<wait 2s>");
        int peaks = 0;
        bool in_peak = false;
        for (int px = kPlotInside.x1; px <= kPlotInside.x2; ++px) {
            bool lit = false;
            // Above 160 pixels (y reaches 157), up to the most a trace reaches: the top of a period,
            // a span of columns. A stretch's mean, taken away, moves the top by a few pixels.
            for (int dy = -9; dy <= 16; ++dy) lit = lit || at(s, px, kCentreY - 176 + dy) == kXColour;
            peaks += lit && !in_peak;
            in_peak = lit;
        }
        EXPECT_NEAR(peaks, periods, 1) << keys;
    }
}

// Whether the figure has a pixel within `radius` of the centre.
bool lit_near_centre(const Screen& s, int radius) {
    for (int y = kCentreY - radius; y <= kCentreY + radius; ++y)
        for (int x = kCentreX - radius; x <= kCentreX + radius; ++x)
            if (at(s, x, y) == kXColour) return true;
    return false;
}

// A recording plays on the run's clock from the screen's first frame, and stops at its end: the
// 1:1 at 90 degrees of its first half second (an ellipse, far from the centre), then the 1:2 of
// the rest (a figure of eight through the centre), which then stands still.
TEST(InputScreen, ARecordingPlaysOnTheClockAndStopsAtItsEnd) {
    const Screen early = lab_after("<wait 300ms>", "lab-change.flac");
    EXPECT_FALSE(lit_near_centre(early, 100));
    // Its height is y's 0.3 at its gain, about its mean over the stretch.
    const Reach r = reach_of(early, kXColour);
    EXPECT_NEAR(r.up + r.down, 2 * 157, 2);
    const Screen ended = lab_after("<wait 2s>", "lab-change.flac");
    EXPECT_TRUE(lit_near_centre(ended, 1));
    EXPECT_EQ(lab_after("<wait 5s>", "lab-change.flac"), ended);
}

// L switches to the generated figure, drawn as the exploration draws it without an input, the
// figure's keys still setting it; L again is the input as it stands.
TEST(InputScreen, LSwitchesBetweenTheFigureAndTheInput) {
    const Screen generated = lab_after("l5c");
    const Screen explored = screen_after(" 5c", {"--esplora"});
    for (int y = kPlotInside.y1; y <= kPlotInside.y2; ++y)
        for (int x = kPlotInside.x1; x <= kPlotInside.x2; ++x)
            ASSERT_EQ(at(generated, x, y), at(explored, x, y)) << x << ", " << y;
    EXPECT_NE(generated, explored) << "the help names L";
    EXPECT_EQ(lab_after("ll<wait 2s>"), lab_after("<wait 3200ms>"));
    // The figure's keys act while the input is shown: its ratio, seen after L.
    EXPECT_EQ(lab_after("5cl"), generated);
}

// Esc goes on to the menu as the title and welcome leave it, and the menu draws as ever.
TEST(InputScreen, EscLeavesForTheMenu) { EXPECT_EQ(lab_after("<wait 500ms><esc>5c"), screen_after(" 5c", {})); }

// A recording shown is recorded as it plays (--record), and ends the run's script as any screen.
TEST(InputScreen, ItIsRecordedAsItPlays) {
    const ScratchFolder scratch;
    const std::string frames = scratch.file("frames");
    ASSERT_EQ(run_command_line({"--headless", "--input", golden("lab-change.flac"), "--keys", "<wait 200ms>ttt",
                                "--frames", frames}),
              0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(frames)) names.push_back(entry.path().string());
    EXPECT_EQ(names.size(), 3u);
}

// A file that fails is one line and exit 1, before anything is drawn or written.
TEST(InputScreen, AFileThatFailsIsOneLineAndNothingIsWritten) {
    const ScratchFolder scratch;
    const std::string mono = scratch.file("mono.wav");
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(mono.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    const std::vector<short> samples(4800, 1000);
    sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
    const std::string png = scratch.file("shown.png");
    for (const std::string& input : {mono, scratch.file("missing.wav")}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_command_line({"--headless", "--input", input, "--keys", "<wait 1s>", "--png", png}), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("cannot read " + input), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

}  // namespace

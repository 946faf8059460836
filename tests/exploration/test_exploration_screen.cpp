#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "app/start.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "support/scratch.h"
#include "surface/grafica.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Inside the plot window's frame.
constexpr gfx::Rect kPlotInside{201, 2, 637, 399};
constexpr int kCentreX = 419;
constexpr int kCentreY = 200;
constexpr std::uint8_t kCurveColour = 11;

std::vector<std::uint8_t> screen_after(const std::string& keys, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--headless", "--keys", keys};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(run_command_line(args), 0) << keys;
    const gfx::Framebuffer& fb = gfx::screen();
    return {fb.data(), fb.data() + gfx::kWidthPx * gfx::kHeightPx};
}

struct Pixel {
    int x, y;
};

std::vector<Pixel> pixels_of(const std::vector<std::uint8_t>& screen, std::uint8_t colour) {
    std::vector<Pixel> out;
    for (int y = kPlotInside.y1; y <= kPlotInside.y2; ++y)
        for (int x = kPlotInside.x1; x <= kPlotInside.x2; ++x)
            if (screen[static_cast<std::size_t>(y) * gfx::kWidthPx + x] == colour) out.push_back({x, y});
    return out;
}

bool lit_near(const std::vector<std::uint8_t>& screen, Pixel p, std::uint8_t colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (screen[static_cast<std::size_t>(p.y + dy) * gfx::kWidthPx + p.x + dx] == colour) return true;
    return false;
}

// The exploration opened on each of the menu's 28 preset cases draws the figure the menu drew:
// within a pixel of every pixel the menu's plotter set, and every pixel it sets within a pixel of
// the curve that plotter follows.
TEST(ExplorationScreen, EachPresetIsDrawnWithinAPixelOfTheMenusFigure) {
    for (const char preset : {'1', '2', '3', '4', '5', '6', '7'}) {
        for (const char phase : {'A', 'B', 'C', 'D'}) {
            const std::string keys = std::string(" ") + preset + phase;
            const std::vector<std::uint8_t> menu = screen_after(keys);
            const SISTEMA c = TABCASI[CASONUM];
            const std::vector<std::uint8_t> explored = screen_after(keys + "<f2>");
            const std::vector<Pixel> drawn = pixels_of(menu, kCurveColour);
            ASSERT_GT(drawn.size(), 200u) << keys;
            for (const Pixel p : drawn) {
                ASSERT_TRUE(lit_near(explored, p, kCurveColour))
                    << keys << ": the menu's (" << p.x << ", " << p.y << ") has no pixel of the exploration by it";
            }
            // The pixels within a pixel of the curve itself, sampled finely (a few hundredths of a
            // pixel apart).
            std::vector<bool> near(gfx::kWidthPx * gfx::kHeightPx, false);
            constexpr int kSamples = 40000;
            for (int i = 0; i < kSamples; ++i) {
                const double t = 2 * kPi * i / kSamples;
                const double x = kCentreX + 140 * std::sin(c.SENO1.OMEGA * t);
                const double y = kCentreY - 140 * std::sin(c.SENO2.OMEGA * t + c.SENO2.FI);
                for (int py = static_cast<int>(std::floor(y - 1)); py <= static_cast<int>(std::ceil(y + 1)); ++py)
                    for (int px = static_cast<int>(std::floor(x - 1)); px <= static_cast<int>(std::ceil(x + 1)); ++px)
                        if (std::hypot(px - x, py - y) <= 1.0)
                            near[static_cast<std::size_t>(py) * gfx::kWidthPx + px] = true;
            }
            for (const Pixel p : pixels_of(explored, kCurveColour)) {
                ASSERT_TRUE(near[static_cast<std::size_t>(p.y) * gfx::kWidthPx + p.x])
                    << keys << ": the exploration's (" << p.x << ", " << p.y << ") is off the curve";
            }
        }
    }
}

// Whatever the menu shows (overlaid figures, the user's case), F2, the exploration's keys and
// Esc give it back pixel for pixel, and the menu's next commands draw as if nothing had happened.
TEST(ExplorationScreen, EscPutsTheMenuBackAsItWas) {
    const char* kInside = "<right><up><up>c<pgup>]}}g<space><wait 700ms>g+<wait 300ms>5B";
    const std::pair<std::string, std::string> sessions[] = {
        {" 1p2", "3"},
        {" 5c", "p4"},
        {" i1<enter>s0<enter>s5<enter>s1<enter>s-0.5<enter>s4<enter>s", "b"},
        {" ", "7"},
    };
    for (const auto& [before, after] : sessions) {
        const std::vector<std::uint8_t> menu = screen_after(before);
        const std::int16_t current = CASONUM;
        const bool clear = CLEAR;
        EXPECT_EQ(screen_after(before + "<f2>" + kInside + "<esc>"), menu) << before;
        EXPECT_EQ(CASONUM, current) << before;
        EXPECT_EQ(CLEAR, clear) << before;
        EXPECT_EQ(screen_after(before + "<f2>" + kInside + "<esc>" + after), screen_after(before + after))
            << before << " then " << after;
    }
}

// F2 elsewhere is any other extended key: the title, the data entry and its question drop it.
TEST(ExplorationScreen, F2DoesNothingOnTheOtherScreens) {
    EXPECT_EQ(screen_after("<f2> "), screen_after(" "));
    EXPECT_EQ(screen_after(" i1<f2><enter><f2>s"), screen_after(" i1<enter>s"));
}

// --esplora opens it after the title, in place of the welcome; Esc goes on to the menu as the
// welcome would have left it.
TEST(ExplorationScreen, StartedFirstItLeavesForTheMenu) {
    const std::vector<std::uint8_t> explored = screen_after(" ", {"--esplora"});
    EXPECT_EQ(explored, screen_after(" <f2>")) << "the same screen as from the menu, on case 1";
    EXPECT_EQ(screen_after(" <esc>5c", {"--esplora"}), screen_after(" 5c"));
}

// The arrows reach the ratio a digit loads; halving an amplitude halves the figure's reach.
TEST(ExplorationScreen, ArrowsDigitsAndAmplitudesDrawTheSameFigures) {
    const auto plot = [](const std::vector<std::uint8_t>& screen) { return pixels_of(screen, kCurveColour).size(); };
    const std::vector<std::uint8_t> preset = screen_after(" <f2>5");
    const std::vector<std::uint8_t> arrows = screen_after(" <f2><right><right><up><up><up>");
    EXPECT_EQ(pixels_of(preset, kCurveColour).size(), plot(arrows));
    for (int y = kPlotInside.y1; y <= kPlotInside.y2; ++y)
        for (int x = kPlotInside.x1; x <= kPlotInside.x2; ++x)
            ASSERT_EQ(preset[static_cast<std::size_t>(y) * gfx::kWidthPx + x],
                      arrows[static_cast<std::size_t>(y) * gfx::kWidthPx + x])
                << x << ", " << y;
    // Ten steps of 0.05 down from 1 on x: the figure reaches 70 pixels left and right of the centre.
    const std::vector<std::uint8_t> narrow = screen_after(" <f2>5[[[[[[[[[[");
    int left = gfx::kWidthPx, right = 0, top = gfx::kHeightPx, bottom = 0;
    for (const Pixel p : pixels_of(narrow, kCurveColour)) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_EQ(left, kCentreX - 70);
    EXPECT_EQ(right, kCentreX + 70);
    EXPECT_EQ(top, kCentreY - 140);
    EXPECT_EQ(bottom, kCentreY + 140);
}

// On the program's own screens a wait only lets the clock run: no key, no frame of --frames, and
// the recording as much longer.
TEST(ExplorationScreen, AWaitOnTheProgramsScreensOnlyLetsTheClockRun) {
    const ScratchFolder scratch;
    const auto run = [&](const std::string& keys, const std::string& name) {
        EXPECT_EQ(run_command_line({"--headless", "--keys", keys, "--frames", scratch.file(name), "--wav",
                                    scratch.file(name + ".wav")}),
                  0);
        SF_INFO info{};
        SNDFILE* f = sf_open(scratch.file(name + ".wav").c_str(), SFM_READ, &info);
        EXPECT_NE(f, nullptr);
        sf_close(f);
        std::size_t frames = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.file(name))) ++frames;
        return std::make_pair(frames, info.frames);
    };
    const auto [plain_frames, plain_sound] = run(" 1", "plain");
    const auto [waited_frames, waited_sound] = run(" <wait 2s>1<wait 500ms>", "waited");
    EXPECT_EQ(waited_frames, plain_frames);
    EXPECT_EQ(waited_sound, plain_sound + 48000 * 5 / 2);
    EXPECT_EQ(screen_after(" <wait 2s>1<wait 500ms>"), screen_after(" 1"));
}

// The exploration's sound is the figure: played as X and Y at the plot window's scale, the last
// stretch of a drifting 1:1, the drift stopped, lands on the figure the screen shows; and no
// change of its (the drift starting and stopping, a phase step, the end) is a click.
TEST(ExplorationScreen, ItsSoundDrawsTheFigureOnTheScreen) {
    const ScratchFolder scratch;
    const std::string wav = scratch.file("live.wav");
    ASSERT_EQ(
        run_command_line({"--headless", "--keys", " <f2>+++<space><wait 1s><pgup><space><wait 300ms>", "--wav", wav}),
        0);
    const std::vector<std::uint8_t> screen(gfx::screen().data(), gfx::screen().data() + gfx::kWidthPx * gfx::kHeightPx);
    SF_INFO info{};
    SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    std::vector<short> samples(static_cast<std::size_t>(info.frames) * 2);
    ASSERT_EQ(sf_readf_short(f, samples.data(), info.frames), info.frames);
    sf_close(f);
    // The steepest wave of 1:1 at 220 Hz, at half of full scale.
    const double steepest = 0.5 * 32767 * 2 * kPi * 220 / 48000;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        ASSERT_LT(std::abs(samples[i] - samples[i - 2]), steepest + 50) << "a click at frame " << i / 2;
    }
    // A tenth of a second before the end's fade: many turns of the ellipse.
    const std::size_t end = samples.size() / 2 - 480;
    int sounded = 0;
    for (std::size_t n = end - 4800; n < end; n += 3) {
        const double x = kCentreX + 140 * samples[2 * n] / (0.5 * 32767);
        const double y = kCentreY - 140 * samples[2 * n + 1] / (0.5 * 32767);
        const Pixel p{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
        ASSERT_TRUE(lit_near(screen, p, kCurveColour)) << "the sound at frame " << n << " is off the figure";
        ++sounded;
    }
    EXPECT_GT(sounded, 1000);
}

}  // namespace

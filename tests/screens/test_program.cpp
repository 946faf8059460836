/*
 * Runs the program as a user would, from command line and keys to exit code, and then looks at
 * what it left behind. Scripted tests go through run_command_line; a few hand run_on_device a
 * device of their own that types ahead. Afterwards they read pixels from gfx::screen() and the
 * globals CASONUM, TABCASI, ZOOM and CLEAR. Screen and globals belong to the latest run, so a test
 * comparing two runs copies the framebuffer in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/start.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "startup/run.h"
#include "support/pixels.h"
#include "support/png_reader.h"
#include "support/scratch.h"
#include "surface/grafica.h"

namespace {

// The whole program, headless, typing `keys`; the screen stays in gfx::screen() afterwards.
int run(const std::string& keys) { return run_command_line({"--headless", "--keys", keys}); }

// This refers to the live screen, which the next run draws over; copy it into a Framebuffer to
// keep a picture for comparison.
const gfx::Framebuffer& fb() { return gfx::screen(); }

// Plot window: screen (200, 1) to (638, 400), centre (419, 200).
constexpr int kCx = 419;
constexpr int kCy = 200;

// Comparing bit patterns demands the exact float and also tells 0.0 from -0.0, which == takes as
// equal.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

bool frame_is(int x1, int y1, int x2, int y2, int colour) {
    for (int x = x1; x <= x2; ++x)
        if (fb().at(x, y1) != colour || fb().at(x, y2) != colour) return false;
    for (int y = y1; y <= y2; ++y)
        if (fb().at(x1, y) != colour || fb().at(x2, y) != colour) return false;
    return true;
}

TEST(Program, TitleScreenShowsItsTextsInTheGreenFrame) {
    ASSERT_EQ(run(""), 0);
    EXPECT_TRUE(frame_is(0, 0, 639, 479, 2));
    EXPECT_GT(count_colour(fb(), 100, 80, 300, 70, 10), 100) << "Curvisca in light green";
    // Equal counts over the whole screen and over the box mean that no light green pixel lies
    // outside the box.
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 10), count_colour(fb(), 100, 80, 300, 70, 10));
    EXPECT_GT(count_colour(fb(), 290, 170, 30, 25, 9), 10) << "by in light blue";
    EXPECT_GT(count_colour(fb(), 150, 200, 450, 40, 9), 100) << "the credit line";
    EXPECT_GT(count_colour(fb(), 250, 440, 340, 25, 14), 100) << "the prompt in yellow";
}

TEST(Program, TitleDropsEveryKeyButTheSpaceBar) {
    ASSERT_EQ(run(""), 0);
    const gfx::Framebuffer title = fb();
    ASSERT_EQ(run("<enter><esc>x<f1><up><alt-d><shift-tab>3"), 0);
    EXPECT_EQ(std::memcmp(title.data(), fb().data(), 640 * 480), 0);
    ASSERT_EQ(run("<alt-d> "), 0);
    EXPECT_EQ(count_colour(fb(), 0, 0, 640, 480, 10), 0) << "the space bar continues";
}

TEST(Program, FirstPassShowsTheMenuWithoutAFigure) {
    ASSERT_EQ(run(" "), 0);
    EXPECT_EQ(CASONUM, 1);
    EXPECT_EQ(ZOOM, 140.0f);
    EXPECT_TRUE(frame_is(0, 0, 639, 479, 2));
    EXPECT_TRUE(frame_is(1, 1, 199, 400, 14));
    // The box runs from x 201 to 637 and y 2 to 399, just inside the window's frame, which has the
    // same colour 11 as the curve.
    EXPECT_EQ(count_colour(fb(), 201, 2, 437, 398, 11), 0) << "no figure yet";
    EXPECT_EQ(count_colour(fb(), 201, 2, 437, 398, 12), 0) << "no markers yet";
    EXPECT_EQ(fb().at(kCx, kCy), 15);
}

TEST(Program, RoadOfOneCommandDrawsCaseThree) {
    ASSERT_EQ(run(" 3"), 0);
    EXPECT_EQ(CASONUM, 3);
    EXPECT_EQ(ZOOM, 140.0f);
    // Case 3 reaches x = +-140 and y = +-140 from the centre.
    EXPECT_GT(count_colour(fb(), kCx + 130, 2, 11, 398, 11), 0);
    EXPECT_GT(count_colour(fb(), kCx - 140, 2, 11, 398, 11), 0);
    // From x = 561 to 637: the curve must not pass its reach of 140 pixels, and the box stops
    // short of the frame at 638.
    EXPECT_EQ(count_colour(fb(), kCx + 142, 2, 638 - kCx - 142, 398, 11), 0);
    // The last point is close to the first, (0, 0): both markers sit next to the centre,
    // crossed by the white axes.
    EXPECT_GT(count_colour(fb(), kCx - 5, kCy - 5, 11, 11, 12), 4);
    EXPECT_EQ(fb().at(kCx, kCy), 15);
}

TEST(Program, PresetsAreDrawnWithTheirRatios) {
    ASSERT_EQ(run(" 1"), 0);
    // Case 1 is the diagonal from (cx - 140, cy + 140) to (cx + 140, cy - 140).
    EXPECT_EQ(fb().at(kCx + 70, kCy - 70), 11);
    EXPECT_EQ(fb().at(kCx - 100, kCy + 100), 11);
    EXPECT_EQ(fb().at(kCx + 70, kCy + 70), 0);
}

TEST(Program, APhaseStaysWithItsCase) {
    // Chooses case 3, sets its phase with b, goes to case 5 and comes back to 3: the phase must
    // still be in case 3's entry and must not have followed to case 5.
    ASSERT_EQ(run(" 3b53"), 0);
    EXPECT_EQ(CASONUM, 3);
    EXPECT_EQ(bits(TABCASI[3].SENO2.FI), 0xBFC90FDBu);
    EXPECT_EQ(bits(TABCASI[5].SENO2.FI), 0u);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(bits(TABCASI[c].SENO1.FI), 0u) << c;
}

TEST(Program, OverlayKeepsEarlierFiguresUntilPAgain) {
    // P switches CLEAR: off after the first press, so case 2 is drawn over case 1, and on again
    // after the second, so case 3 starts from a wiped window.
    ASSERT_EQ(run(" 1p2"), 0);
    EXPECT_FALSE(CLEAR);
    EXPECT_EQ(fb().at(kCx + 70, kCy - 70), 11) << "case 1 is still there under case 2";
    ASSERT_EQ(run(" 1p2p3"), 0);
    EXPECT_TRUE(CLEAR);
    EXPECT_EQ(fb().at(kCx + 70, kCy - 70), 0) << "P again wiped before the next drawing";
}

TEST(Program, DataEntryMakesCaseEightAndBSetsItsPhase) {
    // Six values are typed in the order A, FI, OMEGA for SENO1 and then for SENO2, each ended by
    // Enter and confirmed with s.
    ASSERT_EQ(run(" i2<enter>s0.5<enter>s1<enter>s1<enter>s0<enter>s3<enter>s"), 0);
    EXPECT_EQ(CASONUM, 8);
    EXPECT_EQ(TABCASI[8].SENO1.A, 2.0f);
    EXPECT_EQ(TABCASI[8].SENO1.FI, 0.5f);
    EXPECT_EQ(TABCASI[8].SENO1.OMEGA, 1.0f);
    EXPECT_EQ(TABCASI[8].SENO2.A, 1.0f);
    EXPECT_EQ(TABCASI[8].SENO2.FI, 0.0f);
    EXPECT_EQ(TABCASI[8].SENO2.OMEGA, 3.0f);
    // The larger amplitude is 2, and 2 x 70 gives the same reach of 140 pixels that amplitude 1
    // has at zoom 140.
    EXPECT_EQ(ZOOM, 70.0f);
    // The last b comes after the sixth confirmation, so the menu reads it and replaces the
    // SENO2.FI of 0 just entered; SENO1.FI keeps its 0.5.
    ASSERT_EQ(run(" i2<enter>s0.5<enter>s1<enter>s1<enter>s0<enter>s3<enter>sb"), 0);
    EXPECT_EQ(bits(TABCASI[8].SENO2.FI), 0xBFC90FDBu);
    EXPECT_EQ(TABCASI[8].SENO1.FI, 0.5f);
}

TEST(Program, DataEntryHalfWay) {
    // The -2 is refused with n and asked for again, so -0.25 becomes FI; the keys then run out at
    // the next value, after the 7. The run still ends with 0, and what was confirmed up to there
    // is already in entry 8.
    ASSERT_EQ(run(" 5i1.5<enter>s-2<enter>n-0.25<enter>s7"), 0);
    EXPECT_EQ(CASONUM, 8);
    EXPECT_EQ(TABCASI[8].SENO1.A, 1.5f);
    EXPECT_EQ(TABCASI[8].SENO1.FI, -0.25f);
}

TEST(Program, ExitWipesRedrawsThePanelAndEndsWithoutDrawing) {
    ASSERT_EQ(run(" 1f"), 0);
    EXPECT_EQ(count_colour(fb(), 201, 2, 437, 398, 11), 0);
    EXPECT_EQ(count_colour(fb(), 201, 2, 437, 398, 12), 0);
    // The wiped plot window has its frame again, with the white axes ending on it.
    for (const auto& [x, y] : {std::pair{200, 1}, {638, 1}, {200, 400}, {638, 400}, {300, 1}, {200, 100}})
        EXPECT_EQ(fb().at(x, y), 11) << x << "," << y;
    for (const auto& [x, y] : {std::pair{419, 1}, {419, 400}, {200, 200}, {638, 200}})
        EXPECT_EQ(fb().at(x, y), 15) << x << "," << y;
    ASSERT_EQ(run(" 1f123"), 0) << "keys after the exit command are never read";
    EXPECT_EQ(CASONUM, 1);
}

TEST(Program, MenuDropsKeysThatAreNoCommand) {
    ASSERT_EQ(run(" "), 0);
    const gfx::Framebuffer menu = fb();
    ASSERT_EQ(run(" 890eq<enter><esc> <f1>"), 0);
    EXPECT_EQ(std::memcmp(menu.data(), fb().data(), 640 * 480), 0);
    EXPECT_EQ(CASONUM, 1);
}

TEST(Program, ExtendedKeysInTheMenuActLikeS) {
    // On a PC keyboard Down has scan code 80, the character code of P, and F10 has 68, that of D,
    // so a menu that looked at the number alone would take them for commands.
    ASSERT_EQ(run(" <down><f10>"), 0);
    EXPECT_TRUE(CLEAR) << "Down has the scan code of P but is no P";
    EXPECT_EQ(bits(TABCASI[1].SENO2.FI), 0u) << "F10 has the scan code of D but sets no phase";
    ASSERT_EQ(run(" 1"), 0);
    const gfx::Framebuffer drawn = fb();
    ASSERT_EQ(run(" <f7>"), 0);
    EXPECT_EQ(std::memcmp(drawn.data(), fb().data(), 640 * 480), 0) << "F7 redraws and draws case 1, as S does";
    ASSERT_EQ(run(" s"), 0);
    EXPECT_EQ(std::memcmp(drawn.data(), fb().data(), 640 * 480), 0);
}

// A command line that cannot be accepted gives 2, whereas a run that fails later gives 1. The
// unclosed <enter, a --keys without a value and --keys without --headless all count as such
// faults.
TEST(Program, CommandLineFaultsExitWithTwo) {
    EXPECT_EQ(run_command_line({"--bogus"}), 2);
    EXPECT_EQ(run_command_line({"--headless", "--keys", "<nokey>"}), 2);
    EXPECT_EQ(run_command_line({"--headless", "--keys", "<enter"}), 2);
    EXPECT_EQ(run_command_line({"--headless", "--keys"}), 2);
    EXPECT_EQ(run_command_line({"--keys", "1"}), 2);
    EXPECT_EQ(run_command_line({"--scale", "0"}), 2);
    EXPECT_EQ(run_command_line({"--speed", "fast"}), 2);
}

TEST(Program, AWindowWithoutItsModuleIsOneLineAndExitOne) {
    // The test programs stand apart from the window module, which is looked for beside the program.
    ::testing::internal::CaptureStderr();
    // The option itself is valid, so the run gets as far as loading the window and fails there
    // with 1 instead of 2.
    EXPECT_EQ(run_command_line({"--scale", "2"}), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("curvisca: cannot load the window (curvisca-desktop.so: not found); use --headless", 0), 0u)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(Program, UnwritablePngExitsWithOne) {
    EXPECT_EQ(run_command_line({"--headless", "--keys", "", "--png", "/nonexistent/dir/t.png"}), 1);
}

// Types whole groups of keys at once, as a person typing ahead does: the first group at the
// first wait for a key, one group during the pause of the welcome, one at the start of each
// drawing, and the rest one group at each further wait.
class TypeAheadDevice final : public gfx::Device {
public:
    TypeAheadDevice(std::string title, std::string pause, std::vector<std::string> while_drawing,
                    std::vector<std::string> later)
        : title_(std::move(title)),
          pause_(std::move(pause)),
          drawing_(std::move(while_drawing)),
          later_(std::move(later)) {}

    void wait(gfx::Framebuffer&, gfx::KeyQueue& keys) override {
        // The first wait is the title's; later waits take one group each from later_, and when
        // none is left Stop{0} ends the run with exit code 0 instead of waiting for ever.
        if (!title_typed_) {
            title_typed_ = true;
            type(title_, keys);
        } else if (next_later_ < later_.size()) {
            type(later_[next_later_++], keys);
        } else {
            throw gfx::Stop{0};
        }
    }
    void delay(gfx::Framebuffer&, gfx::KeyQueue& keys, int) override { type(pause_, keys); }
    // No key queue is passed here, so the group is only set aside in pending_ and typed by the
    // next figure_pass.
    void figure_begin(long long, const sound::FigureCase&) override {
        if (next_drawing_ < drawing_.size()) pending_ = drawing_[next_drawing_++];
    }
    void figure_pass(gfx::Framebuffer&, gfx::KeyQueue& keys) override {
        type(pending_, keys);
        // Emptied after typing, so that further passes of the same drawing do not type the group
        // again.
        pending_.clear();
    }

private:
    static void type(const std::string& text, gfx::KeyQueue& keys) {
        for (char c : text) keys.push({c, 0});
    }
    std::string title_, pause_;
    std::vector<std::string> drawing_, later_;
    std::string pending_;
    bool title_typed_ = false;
    std::size_t next_drawing_ = 0, next_later_ = 0;
};

TEST(Program, KeysTypedAheadAreActedOnInOrder) {
    // "x 9" at the title: x and 9 are dropped there, the space continues. During the welcome
    // "e3b": the menu drops e, draws case 3, then sets its phase. During that drawing "q5":
    // q is dropped after the drawing and 5 is chosen.
    ASSERT_EQ(run_on_device(std::make_unique<TypeAheadDevice>("x 9", "e3b", std::vector<std::string>{"q5"},
                                                              std::vector<std::string>{}))
                  .exit_code,
              0);
    EXPECT_EQ(CASONUM, 5);
    // The b was acted on before 5 was chosen, so the phase belongs to case 3; taken out of order
    // it would have landed in case 5.
    EXPECT_EQ(bits(TABCASI[3].SENO2.FI), 0xBFC90FDBu);
    EXPECT_EQ(bits(TABCASI[5].SENO2.FI), 0u);
}

TEST(Program, AKeyTypedDuringTheWelcomeIsNotLost) {
    ASSERT_EQ(run_on_device(
                  std::make_unique<TypeAheadDevice>(" ", "2", std::vector<std::string>{}, std::vector<std::string>{}))
                  .exit_code,
              0);
    EXPECT_EQ(CASONUM, 2);
    ASSERT_EQ(run(" 2"), 0);
    const gfx::Framebuffer scripted = fb();
    ASSERT_EQ(run_on_device(
                  std::make_unique<TypeAheadDevice>(" ", "2", std::vector<std::string>{}, std::vector<std::string>{}))
                  .exit_code,
              0);
    EXPECT_EQ(std::memcmp(scripted.data(), fb().data(), 640 * 480), 0);
}

TEST(Program, PngAndFramesAreWritten) {
    const ScratchFolder scratch;
    const std::filesystem::path dir = scratch.path() / "frames";
    const std::string png = scratch.file("last.png");
    // Each frame shows a screen as it stood when a key was awaited: the title before the space,
    // the menu before the 1. The drawing after the last key gets no frame, hence no 0003.png.
    ASSERT_EQ(run_command_line({"--headless", "--keys", " 1", "--frames", dir.string(), "--png", png}), 0);
    gfx::Framebuffer frame;
    std::string error;
    ASSERT_TRUE(read_screen_png((dir / "0001.png").string(), frame, error)) << "the title: " << error;
    ASSERT_TRUE(read_screen_png((dir / "0002.png").string(), frame, error)) << "the menu: " << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "0003.png"));
    ASSERT_EQ(run(" "), 0);
    EXPECT_EQ(std::memcmp(frame.data(), fb().data(), 640 * 480), 0) << "the second frame is the menu before the 1";
}

// However the run ends, by the menu's exit command or with its keys used up, the PNG is the last screen.
TEST(Program, ThePngIsTheLastScreenHoweverTheRunEnds) {
    for (const char* keys : {"", " ", " 1", " f", " 2F", " 1f"}) {
        const ScratchFolder scratch;
        const std::string png = scratch.file("last.png");
        ASSERT_EQ(run_command_line({"--headless", "--keys", keys, "--png", png}), 0) << keys;
        gfx::Framebuffer written;
        std::string error;
        ASSERT_TRUE(read_screen_png(png, written, error)) << "keys '" << keys << "': " << error;
        EXPECT_EQ(std::memcmp(written.data(), fb().data(), 640 * 480), 0) << "keys '" << keys << "'";
    }
}

TEST(Program, SpeedAndScaleTakeExactlyTheirRanges) {
    struct Case {
        const char* option;
        const char* value;
        bool taken;
    };
    // Values on and just past each upper limit pin the ranges as inclusive: 1000 is taken and
    // 1000.001 refused, 16 is taken and 17 refused. nan and inf are refused too.
    const Case cases[] = {
        {"--speed", "0", true},     {"--speed", "0.001", true},     {"--speed", "1000", true},
        {"--speed", "999.9", true}, {"--speed", "1000.001", false}, {"--speed", "1001", false},
        {"--speed", "-0.5", false}, {"--speed", "nan", false},      {"--speed", "inf", false},
        {"--speed", "fast", false}, {"--scale", "1", true},         {"--scale", "16", true},
        {"--scale", "0", false},    {"--scale", "17", false},       {"--scale", "1.5", false},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // No --headless is given, so an accepted value leads on to the window and exit code 1,
        // while a refused one ends earlier with 2.
        const int code = run_command_line({c.option, c.value});
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string shown = std::string(c.option) + " " + c.value;
        if (c.taken) {
            // Taken, the window is wanted, and the test programs have no window module beside them.
            EXPECT_EQ(code, 1) << shown;
            EXPECT_EQ(err.rfind("curvisca: cannot load the window", 0), 0u) << shown << ": " << err;
        } else {
            EXPECT_EQ(code, 2) << shown;
            const std::string range =
                std::string(c.option) == "--speed" ? "a number from 0 to 1000" : "a whole number from 1 to 16";
            EXPECT_EQ(err, "curvisca: " + std::string(c.option) + " takes " + range + ", not '" + c.value + "'\n")
                << shown;
        }
    }
}

TEST(Program, AMissingFontStopsBeforeAnythingIsShown) {
    ::setenv("CURVISCA_FONT_DIR", "/nonexistent-fonts", 1);
    ::testing::internal::CaptureStderr();
    // The variable is cleared straight after the run and before the checks, so that later tests in
    // this process find their fonts.
    const int code = run("");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::unsetenv("CURVISCA_FONT_DIR");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err,
              "curvisca: /nonexistent-fonts/rowmant.jhf: cannot open font file: No such file or directory (install "
              "hershey-fonts-data, or set CURVISCA_FONT_DIR to the fonts' folder)\n");
}

}  // namespace

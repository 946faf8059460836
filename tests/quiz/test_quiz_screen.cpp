#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "quiz/quiz_state.h"
#include "surface/grafica.h"

namespace {

using Screen = std::vector<std::uint8_t>;

const std::vector<std::string> kSeven{"--quiz", "--seed", "7"};

// The three windows in screen pixels, frames included.
constexpr gfx::Rect kPlot{200, 1, 638, 400};
constexpr gfx::Rect kLeft{1, 1, 199, 400};
constexpr gfx::Rect kPanel{1, 401, 638, 478};
// Where the panel's values stand, right of its headings and inside its frame.
constexpr gfx::Rect kPanelValues{170, 402, 637, 477};

Screen screen_after(const std::string& keys, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--headless", "--keys", keys};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(run_command_line(args), 0) << keys;
    const gfx::Framebuffer& fb = gfx::screen();
    return {fb.data(), fb.data() + gfx::kWidthPx * gfx::kHeightPx};
}

Screen part(const Screen& screen, const gfx::Rect& r) {
    Screen out;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) out.push_back(screen[static_cast<std::size_t>(y) * gfx::kWidthPx + x]);
    return out;
}

// "" when the two screens are alike within `r`, else the first pixel that differs.
std::string difference(const Screen& got, const Screen& want, const gfx::Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * gfx::kWidthPx + x;
            if (got[i] != want[i])
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " + std::to_string(got[i]) +
                       ", not " + std::to_string(want[i]);
        }
    }
    return "";
}

// The keys of the menu's case.
std::string keys_of(const sheets::MenuCase& c) { return std::string(1, static_cast<char>('0' + c.preset)) + c.phase; }

// Each figure of a round is the figure the menu draws of its case, pixel for pixel, markers and
// all, while the panel shows only its headings; once answered, the panel is the menu's of the case.
TEST(QuizScreen, EachFigureIsDrawnAsTheMenuDrawsItsCase) {
    const gfx::QuizState round(7);
    std::string answered = " ";
    for (const sheets::MenuCase& asked : round.figures) {
        const Screen menu = screen_after(" " + keys_of(asked));
        const Screen quiz = screen_after(answered, kSeven);
        EXPECT_EQ(difference(quiz, menu, kPlot), "") << keys_of(asked);
        for (const std::uint8_t pixel : part(quiz, kPanelValues)) ASSERT_EQ(pixel, 0) << keys_of(asked);
        EXPECT_EQ(difference(screen_after(answered + "1a", kSeven), menu, kPanel), "") << keys_of(asked);
        answered += "1a ";
    }
}

// Whatever the menu shows and wherever the quiz stands, Esc gives the menu back pixel for pixel,
// and the menu's next commands draw as if nothing had happened. F3 without a seed: any round.
TEST(QuizScreen, EscPutsTheMenuBackAsItWas) {
    const char* kInside[] = {"", "4", "c3", "4c", "4c b2a 7", "1a 1a 1a 1a 1a 1a 1a 1a 1a 1a"};
    const std::pair<std::string, std::string> sessions[] = {
        {" 1p2", "3"},
        {" 5c", "p4"},
        {" i1<enter>s0<enter>s5<enter>s1<enter>s-0.5<enter>s4<enter>s", "b"},
        {" <f2>3<esc>", "7"},
    };
    for (const auto& [before, after] : sessions) {
        const Screen menu = screen_after(before);
        const std::int16_t current = CASONUM;
        const bool clear = CLEAR;
        const SISTEMA shown = TABCASI[CASONUM];
        for (const char* inside : kInside) {
            const std::string keys = before + "<f3>" + inside + "<esc>";
            EXPECT_EQ(screen_after(keys), menu) << keys;
            EXPECT_EQ(CASONUM, current) << keys;
            EXPECT_EQ(CLEAR, clear) << keys;
            EXPECT_EQ(TABCASI[CASONUM].SENO2.FI, shown.SENO2.FI) << keys;
            EXPECT_EQ(screen_after(keys + after), screen_after(before + after)) << keys << " then " << after;
        }
    }
}

// F3 opens the quiz from the menu alone: the title, a field, its question, the exploration and
// the quiz itself take it as any other extended key they do not read.
TEST(QuizScreen, F3OpensItFromTheMenuAlone) {
    // The left window is the quiz's whatever figure a new seed asks first.
    EXPECT_NE(part(screen_after(" 5<f3>"), kLeft), part(screen_after(" 5"), kLeft));
    EXPECT_EQ(screen_after("<f3> "), screen_after(" "));
    EXPECT_EQ(screen_after(" i1<f3><enter><f3>s"), screen_after(" i1<enter>s"));
    EXPECT_EQ(screen_after(" <f2><f3>5"), screen_after(" <f2>5"));
    EXPECT_EQ(screen_after(" 5<f3>b<f3>", kSeven), screen_after(" 5b", kSeven));
}

// --quiz opens it in place of the welcome, the round of its seed as F3 on the menu opens it;
// Esc goes on to the menu as the welcome would have left it.
TEST(QuizScreen, StartedFirstItLeavesForTheMenu) {
    EXPECT_EQ(screen_after(" ", kSeven), screen_after(" <esc><f3>", kSeven));
    EXPECT_EQ(screen_after(" 5c 3", kSeven), screen_after(" <esc>1p2<f3>5c 3", kSeven));
    EXPECT_EQ(screen_after(" <esc>5c", kSeven), screen_after(" 5c"));
    EXPECT_EQ(screen_after(" 4b<esc>", {"--quiz"}), screen_after(" "));
}

// The seed makes the round: the same seed the same screens, another seed other figures; after
// the score the space bar starts the round of the seed again.
TEST(QuizScreen, TheSeedMakesTheRound) {
    const std::string keys = " 5b 2c 7a";
    EXPECT_EQ(screen_after(keys, kSeven), screen_after(keys, kSeven));
    EXPECT_NE(part(screen_after(" ", {"--quiz", "--seed", "8"}), kPlot), part(screen_after(" ", kSeven), kPlot));
    std::string round = " ";
    for (int i = 0; i < gfx::kQuizFigures; ++i) round += "1a ";
    EXPECT_EQ(screen_after(round, kSeven), screen_after(" ", kSeven));
}

}  // namespace

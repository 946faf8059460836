#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "sheets/round.h"

namespace {

constexpr double kPi = std::numbers::pi;

int index_of(const sheets::MenuCase& c) { return (c.preset - 1) * 4 + (c.phase - 'A'); }

// A seed gives its own round, the same every time; a round never shows a case twice; over many
// seeds each case comes first about as often as any other.
TEST(SeededRound, ASeedGivesItsRoundEveryTime) {
    EXPECT_EQ(sheets::seeded_round(7, 12), sheets::seeded_round(7, 12));
    EXPECT_NE(sheets::seeded_round(7, 12), sheets::seeded_round(8, 12));
    // The same cases in the same order in every build, the browser page's too: the shuffle is
    // ours (SplitMix64 and Fisher-Yates from the last place down, drawn again past the last whole
    // multiple), and these are its first cases for two seeds, as a few lines of Python make them.
    const std::vector<sheets::MenuCase> round = sheets::seeded_round(1, 3);
    const std::vector<sheets::MenuCase> other = sheets::seeded_round(2024, 3);
    EXPECT_EQ(round, (std::vector<sheets::MenuCase>{{3, 'A'}, {1, 'C'}, {6, 'D'}}));
    EXPECT_EQ(other, (std::vector<sheets::MenuCase>{{7, 'B'}, {6, 'D'}, {1, 'B'}}));
    for (const int count : {1, 12, 28}) {
        const std::vector<sheets::MenuCase> cases = sheets::seeded_round(99, count);
        ASSERT_EQ(cases.size(), static_cast<std::size_t>(count));
        std::set<int> seen;
        for (const sheets::MenuCase& c : cases) seen.insert(index_of(c));
        EXPECT_EQ(seen.size(), cases.size()) << count;
        // A shorter round is the start of a longer one.
        const std::vector<sheets::MenuCase> all = sheets::seeded_round(99, 28);
        EXPECT_TRUE(std::equal(cases.begin(), cases.end(), all.begin()));
    }
    std::vector<int> first(28, 0);
    for (std::uint32_t seed = 0; seed < 28000; ++seed)
        ++first[static_cast<std::size_t>(index_of(sheets::seeded_round(seed, 1)[0]))];
    for (int i = 0; i < 28; ++i) {
        EXPECT_GT(first[static_cast<std::size_t>(i)], 850) << i;
        EXPECT_LT(first[static_cast<std::size_t>(i)], 1150) << i;
    }
}

// Which of the 28 cases draw the same figure, worked out here from the curve's own symmetries:
// with x = sin(p t) and y = sin(q t + phase), p and q without a common factor, t + 2 pi / p draws
// the same points with the phase moved by 2 pi q / p, and pi / p - t with the phase pi - q pi / p
// less the phase; so two phases of one ratio draw one figure when they differ, or add up to
// pi (1 - q / p), by a whole multiple of 2 pi / p.
bool same_by_symmetry(const sheets::MenuCase& a, const sheets::MenuCase& b) {
    const sheets::Ratio ra = sheets::ratio_of(a);
    const sheets::Ratio rb = sheets::ratio_of(b);
    if (ra.omega_x != rb.omega_x || ra.omega_y != rb.omega_y) return false;
    const double fa = sheets::figure_of(a).phase;
    const double fb = sheets::figure_of(b).phase;
    const double p = ra.omega_x;
    const double q = ra.omega_y;
    const auto whole_turns = [&](double v) {
        const double turns = v / (2 * kPi / p);
        return std::fabs(turns - std::round(turns)) < 1e-9;
    };
    return whole_turns(fb - fa) || whole_turns(fa + fb - kPi * (1 - q / p));
}

TEST(SeededRound, TheAnswersThatDrawAFigureAreAllThatDo) {
    int shared = 0;
    for (const sheets::MenuCase& c : sheets::menu_cases()) {
        std::vector<sheets::MenuCase> expected;
        for (const sheets::MenuCase& other : sheets::menu_cases())
            if (same_by_symmetry(c, other)) expected.push_back(other);
        EXPECT_EQ(sheets::answers_drawing(c), expected) << c.preset << c.phase;
        shared += expected.size() > 1;
    }
    // 2/3 and 2/5 at 0 and at -pi/2, and only they.
    EXPECT_EQ(shared, 4);
    EXPECT_EQ(sheets::answers_drawing({4, 'B'}), (std::vector<sheets::MenuCase>{{4, 'A'}, {4, 'B'}}));
    EXPECT_EQ(sheets::answers_drawing({6, 'A'}), (std::vector<sheets::MenuCase>{{6, 'A'}, {6, 'B'}}));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/tasti.h"
#include "quiz/quiz.h"
#include "quiz/quiz_state.h"

namespace {

using gfx::QuizEffect;
using gfx::QuizState;
using Step = QuizState::Step;

// A round whose first figure is `first`, so that each case below knows what it asks.
QuizState asking(sheets::MenuCase first) {
    QuizState state(0);
    state.figures[0] = first;
    return state;
}

// Types each character of `keys` as a plain key; the effect of the last.
QuizEffect type(QuizState& state, const std::string& keys) {
    QuizEffect effect = QuizEffect::kNone;
    for (const char c : keys) effect = gfx::apply_key(state, {c, 0});
    return effect;
}

// Every answer the first figure can get, and the keys out of turn: what each leaves.
TEST(QuizState, AnswersAreJudgedByTheFigureTheyDraw) {
    struct Case {
        const char* what;
        sheets::MenuCase figure;
        std::string keys;
        QuizEffect last;
        Step step;
        int preset;  // 0: none given
        char phase;  // 0: none given
        int right;
        bool wrong_key;
    };
    const Case cases[] = {
        {"right", {5, 'C'}, "5C", QuizEffect::kChanged, Step::kJudged, 5, 'C', 1, false},
        {"small letters as capitals", {5, 'C'}, "5c", QuizEffect::kChanged, Step::kJudged, 5, 'C', 1, false},
        {"wrong ratio", {5, 'C'}, "4c", QuizEffect::kChanged, Step::kJudged, 4, 'C', 0, false},
        {"wrong phase", {5, 'C'}, "5d", QuizEffect::kChanged, Step::kJudged, 5, 'D', 0, false},
        {"2/3 at 0 draws 2/3 at -Pi/2", {4, 'B'}, "4a", QuizEffect::kChanged, Step::kJudged, 4, 'A', 1, false},
        {"and the other way", {4, 'A'}, "4b", QuizEffect::kChanged, Step::kJudged, 4, 'B', 1, false},
        {"2/5 at -Pi/2 draws 2/5 at 0", {6, 'B'}, "6A", QuizEffect::kChanged, Step::kJudged, 6, 'A', 1, false},
        {"2/3 at -Pi/4 is another figure", {4, 'B'}, "4c", QuizEffect::kChanged, Step::kJudged, 4, 'C', 0, false},
        {"1 at -Pi/2, a circle, is no line", {1, 'A'}, "1b", QuizEffect::kChanged, Step::kJudged, 1, 'B', 0, false},
        {"the ratio waits for its phase", {5, 'C'}, "5", QuizEffect::kChanged, Step::kPhase, 5, 0, 0, false},
        {"a digit mends the ratio", {5, 'C'}, "45", QuizEffect::kChanged, Step::kPhase, 5, 0, 0, false},
        {"mended, then judged", {5, 'C'}, "45c", QuizEffect::kChanged, Step::kJudged, 5, 'C', 1, false},
        {"a phase before the ratio", {5, 'C'}, "c", QuizEffect::kChanged, Step::kRatio, 0, 0, 0, true},
        {"shown once", {5, 'C'}, "cd", QuizEffect::kNone, Step::kRatio, 0, 0, 0, true},
        {"gone with the next key taken", {5, 'C'}, "c5", QuizEffect::kChanged, Step::kPhase, 5, 0, 0, false},
        {"the space bar before the answer", {5, 'C'}, " ", QuizEffect::kChanged, Step::kRatio, 0, 0, 0, true},
        {"Enter before the phase", {5, 'C'}, "5\r", QuizEffect::kChanged, Step::kPhase, 5, 0, 0, true},
        {"a digit once judged", {5, 'C'}, "5c3", QuizEffect::kChanged, Step::kJudged, 5, 'C', 1, true},
        {"a phase once judged", {5, 'C'}, "4ca", QuizEffect::kChanged, Step::kJudged, 4, 'C', 0, true},
        {"Esc while the ratio is asked", {5, 'C'}, "\x1b", QuizEffect::kLeave, Step::kRatio, 0, 0, 0, false},
        {"Esc while the phase is asked", {5, 'C'}, "5\x1b", QuizEffect::kLeave, Step::kPhase, 5, 0, 0, false},
        {"Esc once judged", {5, 'C'}, "5c\x1b", QuizEffect::kLeave, Step::kJudged, 5, 'C', 1, false},
    };
    for (const Case& c : cases) {
        QuizState state = asking(c.figure);
        EXPECT_EQ(type(state, c.keys), c.last) << c.what;
        EXPECT_EQ(state.step(), c.step) << c.what;
        EXPECT_EQ(state.preset.value_or(0), c.preset) << c.what;
        EXPECT_EQ(state.phase.value_or(0), c.phase) << c.what;
        EXPECT_EQ(state.right, c.right) << c.what;
        EXPECT_EQ(state.answer_right(), c.right == 1) << c.what;
        EXPECT_EQ(state.wrong_key, c.wrong_key) << c.what;
        EXPECT_EQ(state.asked, 0) << c.what;
    }
}

// Every keystroke but the quiz's own, plain or extended, changes nothing at any step; the keys it
// reads are the ones the screen lets through, and it lets no extended key through.
TEST(QuizState, EveryOtherKeyDoesNothing) {
    std::vector<gfx::Keystroke> others;
    for (int c = 1; c < 256; ++c) {
        const auto ch = static_cast<char>(c);
        const bool ours = (c >= '1' && c <= '7') || (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd') || c == ' ' ||
                          c == TASTI::RET || c == TASTI::ESC;
        EXPECT_EQ(kQuizKeys.test(static_cast<std::size_t>(c)), ours) << "code " << c;
        if (!ours) others.push_back({ch, 0});
        others.push_back({0, ch});
    }
    EXPECT_TRUE(kQuizScans.none());
    for (const char* before : {"", "5", "5c", "5c3"}) {
        for (const gfx::Keystroke key : others) {
            QuizState state = asking({5, 'C'});
            type(state, before);
            const QuizState was = state;
            EXPECT_EQ(gfx::apply_key(state, key), QuizEffect::kNone)
                << "after '" << before << "', key " << int{static_cast<unsigned char>(key.ch)} << "/"
                << int{static_cast<unsigned char>(key.scan)};
            EXPECT_EQ(state.step(), was.step());
            EXPECT_EQ(state.preset, was.preset);
            EXPECT_EQ(state.phase, was.phase);
            EXPECT_EQ(state.wrong_key, was.wrong_key);
        }
    }
}

// A whole round: each figure answered and gone on from with the space bar or Enter; after the
// tenth the score stands, and the next of those keys asks for a round again.
TEST(QuizState, ARoundScoresItsRightAnswers) {
    // The answer to each figure: its own case, or one of another ratio, which never draws it.
    const auto round = [](const std::vector<bool>& right) {
        QuizState state(7);
        for (int i = 0; i < gfx::kQuizFigures; ++i) {
            EXPECT_EQ(state.asked, i);
            EXPECT_EQ(state.finished(), false);
            const sheets::MenuCase asked = state.figure();
            const int preset = right[static_cast<std::size_t>(i)] ? asked.preset : asked.preset % 7 + 1;
            type(state, std::string(1, static_cast<char>('0' + preset)) + asked.phase);
            if (i + 1 < gfx::kQuizFigures) {
                EXPECT_EQ(type(state, i % 2 ? " " : "\r"), QuizEffect::kNextFigure);
            }
        }
        EXPECT_TRUE(state.finished());
        const int right_count = state.right;
        EXPECT_EQ(type(state, "\x1b"), QuizEffect::kLeave);
        EXPECT_EQ(type(state, " "), QuizEffect::kAgain);
        EXPECT_EQ(type(state, "\r"), QuizEffect::kAgain);
        return right_count;
    };
    EXPECT_EQ(round(std::vector<bool>(10, true)), 10);
    EXPECT_EQ(round(std::vector<bool>(10, false)), 0);
    EXPECT_EQ(round({true, false, true, true, false, true, true, true, false, true}), 7);
    EXPECT_EQ(round({false, false, false, false, false, false, false, false, false, true}), 1);
}

// A seed gives its round of ten different cases, the same every time; another seed another.
TEST(QuizState, TheSeedMakesTheRound) {
    const QuizState seven(7);
    ASSERT_EQ(seven.figures.size(), 10u);
    EXPECT_EQ(QuizState(7).figures, seven.figures);
    EXPECT_NE(QuizState(8).figures, seven.figures);
    for (std::size_t i = 0; i < seven.figures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seven.figures[i], seven.figures[j]);
}

}  // namespace

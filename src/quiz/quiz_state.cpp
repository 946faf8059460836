/*
 * Moves a round on by one key at a time and draws nothing: apply_key changes the state and returns
 * what the caller has to do next. The step is worked out from which answers are filled in, so
 * emptying both is what starts the next figure.
 */
#include "quiz/quiz_state.h"

#include <algorithm>

#include "keys/tasti.h"

namespace gfx {

namespace {

// A second misplaced key in a row gives kNone, as the flag already stands.
QuizEffect wrong(QuizState& state) {
    if (state.wrong_key) return QuizEffect::kNone;
    state.wrong_key = true;
    return QuizEffect::kChanged;
}

}  // namespace

QuizState::QuizState(std::uint32_t round_seed)
    : seed(round_seed), figures(sheets::seeded_round(round_seed, kQuizFigures)) {}

QuizState::Step QuizState::step() const {
    if (!preset) return Step::kRatio;
    if (!phase) return Step::kPhase;
    return Step::kJudged;
}

bool QuizState::answer_right() const {
    if (!preset || !phase) return false;
    // The answer may be another case than the figure's own, if answers_drawing lists it.
    const std::vector<sheets::MenuCase> answers = sheets::answers_drawing(figure());
    return std::find(answers.begin(), answers.end(), sheets::MenuCase{*preset, *phase}) != answers.end();
}

QuizEffect apply_key(QuizState& state, Keystroke key) {
    if (key.scan != 0 || key.ch == 0) return QuizEffect::kNone;
    const char c = key.ch >= 'a' && key.ch <= 'd' ? static_cast<char>(key.ch - 'a' + 'A') : key.ch;
    const QuizState::Step step = state.step();
    if (c >= '1' && c <= '7') {
        if (step == QuizState::Step::kJudged) return wrong(state);
        // While the phase is asked, another digit mends the ratio given.
        state.preset = c - '0';
        state.wrong_key = false;
        return QuizEffect::kChanged;
    }
    if (c >= 'A' && c <= 'D') {
        if (step != QuizState::Step::kPhase) return wrong(state);
        state.phase = c;
        state.wrong_key = false;
        // Counted once a figure, since a phase is taken only at kPhase.
        if (state.answer_right()) ++state.right;
        return QuizEffect::kChanged;
    }
    if (c == ' ' || c == static_cast<char>(TASTI::RET)) {
        if (step != QuizState::Step::kJudged) return wrong(state);
        // asked stops at 9 here, so figure() is not indexed past the tenth.
        if (state.finished()) return QuizEffect::kAgain;
        ++state.asked;
        state.preset.reset();
        state.phase.reset();
        state.wrong_key = false;
        return QuizEffect::kNextFigure;
    }
    if (c == static_cast<char>(TASTI::ESC)) return QuizEffect::kLeave;
    return QuizEffect::kNone;
}

}  // namespace gfx

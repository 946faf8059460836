#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/key_queue.h"
#include "sheets/round.h"

namespace gfx {

inline constexpr int kQuizFigures = 10;

// A round of the quiz: ten of the menu's 28 cases, as a seed shuffles them, each asked in turn,
// its ratio by the menu's preset key and then its phase by the menu's phase key.
struct QuizState {
    explicit QuizState(std::uint32_t round_seed);

    // What the figure asked waits for: its ratio, its phase, or the key that goes on.
    enum class Step { kRatio, kPhase, kJudged };
    Step step() const;
    // The tenth figure judged: the score stands.
    bool finished() const { return step() == Step::kJudged && asked + 1 == kQuizFigures; }
    const sheets::MenuCase& figure() const { return figures[static_cast<std::size_t>(asked)]; }
    // Whether the answer given is one that draws the figure (with both keys given).
    bool answer_right() const;

    std::uint32_t seed;
    std::vector<sheets::MenuCase> figures;
    // The figure asked, from 0.
    int asked = 0;
    // The answer so far: a preset key 1 to 7, then a phase key 'A' to 'D'.
    std::optional<int> preset;
    std::optional<char> phase;
    // The figures answered right, this one included once judged.
    int right = 0;
    // A key of the quiz came that the step does not take: shown until a key it takes.
    bool wrong_key = false;
};

// What a key did to the round.
enum class QuizEffect { kNone, kChanged, kNextFigure, kAgain, kLeave };

// The quiz's keys: 1 to 7 answer the ratio, and while the phase is asked change the ratio given;
// A to D answer the phase, and the answer is judged; the space bar or Enter, once it is judged,
// go on to the next figure (kNextFigure), or after the tenth start a round again (kAgain, the
// state left for the caller to replace); Esc leaves. One of these keys at a step that does not
// take it sets wrong_key; any other key changes nothing. Small letters act as capitals.
QuizEffect apply_key(QuizState& state, Keystroke key);

}  // namespace gfx

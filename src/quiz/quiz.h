#pragma once

// Quiz, a screen of ours over the program's own: a round of ten of the menu's figures, each drawn
// as the menu draws it but without its values, whose ratio and phase the pupil names with the
// menu's keys (quiz_state.h lists them); each answer judged, and the score after the tenth. Esc
// puts back the screen as it found it, pixel for pixel, and changes nothing of the program's state.

#include <cstdint>
#include <optional>

#include "keys/tasti.h"

// The keys the quiz takes, plain characters and extended keys by scan code (none).
extern const CONDIZIONI kQuizKeys;
extern const CONDIZIONI kQuizScans;

// Opens the quiz over the screen that stands; returns when Esc has put that screen back.
void quiz();

// The seed of every round (--seed), so that a class can share one; without it each round takes
// a new one, which the screen shows.
void set_quiz_seed(std::optional<std::uint32_t> seed);

// Whether the program goes to the quiz straight after its title (--quiz), and the start that
// does it: the screen as the welcome leaves it, the quiz, and back to that screen for the menu.
// Gives false, doing nothing, when not asked for.
void set_quiz_after_title(bool asked);
bool quiz_after_title();

#pragma once

// Esplorazione, a screen of ours over the program's own: the figure moved by the user's keys,
// live (exploration_state.h lists them), drifting as two oscillators a little apart, with an
// afterglow, its reading in Italian beside it. Esc puts back the screen as it found it, pixel for
// pixel, and changes nothing of the program's state.

#include <memory>

#include "exploration/exploration_state.h"
#include "keys/tasti.h"

namespace gfx {
class SignalInput;
}

// The keys the exploration takes, plain characters and extended keys by scan code.
extern const CONDIZIONI kExplorationKeys;
extern const CONDIZIONI kExplorationScans;

// Opens the exploration over the screen that stands, on the figure of the menu's current case;
// returns when Esc has put that screen back.
void explore();

// Whether the program goes to the exploration straight after its title (--esplora, a page's
// #esplora, or an input given), on `start`, and the start that does it: the screen as the
// welcome leaves it, the exploration (on the input, when there is one), and back to that screen
// for the menu. Gives false, doing nothing, when not asked for.
void set_explore_after_title(bool asked, const gfx::ExplorationState& start = {});
bool explore_after_title();

// The state of the exploration open now, for a link to it; nullptr while it is not.
const gfx::ExplorationState* exploration_open();

// The input the exploration shows beside its own figure from now on (--input, --capture): it
// opens on it, after the title (or, `before_title`, at once, the title never shown: a headless
// run's keys type on it), and L switches to the figure. `pitch_hz` is the hertz of omega 1, for
// the figure's frequencies.
void set_explored_input(std::unique_ptr<gfx::SignalInput> input, double pitch_hz, bool before_title);
// The start with an input asked for before the title: the exploration on it, and back to the
// screen for the menu, in place of the title and the welcome. Gives false, doing nothing, when
// not asked for.
bool explore_before_title();

#pragma once

// Esplorazione, a screen of ours over the program's own: the figure moved by the user's keys,
// live (exploration_state.h lists them), drifting as two oscillators a little apart, with an
// afterglow, its reading in Italian beside it. Esc puts back the screen as it found it, pixel for
// pixel, and changes nothing of the program's state.

#include "exploration/exploration_state.h"
#include "keys/tasti.h"

// The keys the exploration takes, plain characters and extended keys by scan code.
extern const CONDIZIONI kExplorationKeys;
extern const CONDIZIONI kExplorationScans;

// Opens the exploration over the screen that stands, on the figure of the menu's current case;
// returns when Esc has put that screen back.
void explore();

// Whether the program goes to the exploration straight after its title (--esplora, a page's
// #esplora), on `start`, and the start that does it: the screen as the welcome leaves it, the
// exploration, and back to that screen for the menu. Gives false, doing nothing, when not asked for.
void set_explore_after_title(bool asked, const gfx::ExplorationState& start = {});
bool explore_after_title();

// The state of the exploration open now, for a link to it; nullptr while it is not.
const gfx::ExplorationState* exploration_open();

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exploration/exploration_state.h"

namespace gfx {

// The exploration's state in a few characters, for a link that opens it again: the ratio, phi2
// in radians (exactly, the drift's share included), A1, A2, the drift in hertz and whether it
// runs, and the persistence's half-life in seconds, comma-separated, as "3:4,-0.7853981633974483,
// 1,0.5,0.1,1,inf".
std::string state_text(const ExplorationState& state);

// The state a text of state_text gives; a value that the keys cannot set (an omega outside 1 to
// 16, a phase outside (-Pi, Pi], an amplitude off its steps of 0.05, a drift or a persistence
// not among the screen's) is refused with one line in `error`.
std::optional<ExplorationState> read_state_text(std::string_view text, std::string& error);

}  // namespace gfx

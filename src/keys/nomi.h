#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/tasti.h"

// Reads a key script: every character stands for its own key, except '<', which opens a key
// name closed by '>' (such as <enter>, <f10>, <alt-d>, <lt> for '<' itself), in any case.
// Gives the keystroke codes in order, or nothing with one line naming the fault in `error`.
std::optional<std::vector<CODTASTO>> parse_key_script(std::string_view script, std::string& error);

#pragma once

#include <string>

#include "platform/key_queue.h"

namespace gfx {

// A keystroke as a key script writes it (the syntax of --keys and of the address's keys=), so
// that reading the script back gives the same keystroke: a printable character as itself but
// '<' as <lt>, every other key by its name (<enter>, <f10>, <alt-d>, <ctrl-left>); "" for a
// keystroke no key brings.
std::string script_of(Keystroke k);
// A step of a script as the script writes it: its key, or its wait in whole milliseconds
// (<wait 500ms>, <wait 2000ms>).
std::string script_of(const ScriptStep& step);

}  // namespace gfx

/*
 * Writes keystrokes and waits back as key script text. A key is tried as a printable character,
 * then in the table of character keys, then in that of extended keys, and gives an empty string
 * when none matches.
 */
#include "web/key_script.h"

#include <algorithm>
#include <cmath>

#include "platform/key_table.h"

namespace gfx {

namespace {

std::string_view prefix(KeyMod mod) {
    switch (mod) {
        case KeyMod::kShift: return "shift-";
        case KeyMod::kCtrl: return "ctrl-";
        case KeyMod::kAlt: return "alt-";
        case KeyMod::kNone: break;
    }
    return "";
}

std::string named(std::string_view key, KeyMod mod) { return "<" + std::string(prefix(mod)) + std::string(key) + ">"; }

}  // namespace

std::string script_of(Keystroke k) {
    // Tested before the printable range, which contains '<' too.
    if (k.ch == '<') return "<lt>";
    if (k.ch >= ' ' && k.ch <= '~') return std::string(1, k.ch);
    for (const CharacterKey& c : kCharacterKeys) {
        if (k.ch != 0 && c.ch == k.ch) return named(c.key, c.mod);
    }
    for (const ExtendedKey& e : kExtendedKeys) {
        if (k.ch == 0 && static_cast<unsigned char>(k.scan) == e.scan) return named(e.key, e.mod);
    }
    return "";
}

std::string script_of(const ScriptStep& step) {
    if (!step.is_wait()) return script_of(step.key);
    // Rounded, but never below 1: a wait of 0.0004 s rounds to 0 and is written as 1ms.
    return "<wait " + std::to_string(std::max(1LL, std::llround(step.wait_s * 1000))) + "ms>";
}

}  // namespace gfx

/*
 * Checks the two steps from a key press to a keystroke: held_mod reduces the modifier flags to one
 * KeyMod or refuses them, and keystroke_of turns a key name and a KeyMod into a character and scan
 * code, or nothing. The tables call each step separately, so a failure points to one of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/key_table.h"

namespace {

using gfx::KeyMod;

// Keystrokes as (character, scan) pairs of unsigned values, so that failures print readably.
std::optional<std::pair<int, int>> code(std::optional<gfx::Keystroke> k) {
    if (!k) return std::nullopt;
    // Going through unsigned char keeps codes above 127 positive: where char is signed, scan code
    // 129 would otherwise compare as -127.
    return std::make_pair(static_cast<unsigned char>(k->ch), static_cast<unsigned char>(k->scan));
}

TEST(KeyTable, OneModifierAtMostAndNoneTheKeyboardLacks) {
    struct Case {
        bool shift, ctrl, alt, other;
        // An empty value means the combination is refused, which differs from kNone, the accepted
        // case of no modifier held.
        std::optional<KeyMod> want;
    };
    const Case cases[] = {
        {false, false, false, false, KeyMod::kNone}, {true, false, false, false, KeyMod::kShift},
        {false, true, false, false, KeyMod::kCtrl},  {false, false, true, false, KeyMod::kAlt},
        {true, true, false, false, std::nullopt},    {true, false, true, false, std::nullopt},
        {false, true, true, false, std::nullopt},    {true, true, true, false, std::nullopt},
        {false, false, false, true, std::nullopt},   {true, false, false, true, std::nullopt},
        {false, false, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // Four bools in a row let swapped arguments compile; the rows with a single modifier catch
        // a swap.
        EXPECT_EQ(gfx::held_mod(c.shift, c.ctrl, c.alt, c.other), c.want)
            << "shift " << c.shift << ", ctrl " << c.ctrl << ", alt " << c.alt << ", other " << c.other;
    }
}

TEST(KeyTable, CharacterKeysExtendedKeysAndNothingElse) {
    struct Case {
        const char* key;
        KeyMod mod;
        // The first number is the character and the second the scan code. An extended key has
        // character 0, as Shift+Tab gives 0 and 15, and a character key has scan code 0, as
        // Ctrl+Enter gives 10 and 0.
        std::optional<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {"enter", KeyMod::kNone, std::pair{13, 0}},
        {"enter", KeyMod::kCtrl, std::pair{10, 0}},
        {"bs", KeyMod::kNone, std::pair{8, 0}},
        {"bs", KeyMod::kCtrl, std::pair{127, 0}},
        {"tab", KeyMod::kNone, std::pair{9, 0}},
        {"esc", KeyMod::kNone, std::pair{27, 0}},
        {"tab", KeyMod::kShift, std::pair{0, 15}},
        {"f1", KeyMod::kNone, std::pair{0, 59}},
        {"f10", KeyMod::kAlt, std::pair{0, 113}},
        {"pgup", KeyMod::kCtrl, std::pair{0, 132}},
        {"d", KeyMod::kAlt, std::pair{0, 32}},
        {"0", KeyMod::kAlt, std::pair{0, 129}},
        // A letter or digit alone is typed text; these pairs have no code on a PC keyboard.
        {"d", KeyMod::kNone, std::nullopt},
        {"d", KeyMod::kCtrl, std::nullopt},
        {"5", KeyMod::kShift, std::nullopt},
        {"enter", KeyMod::kShift, std::nullopt},
        {"esc", KeyMod::kCtrl, std::nullopt},
        {"tab", KeyMod::kCtrl, std::nullopt},
        {"up", KeyMod::kCtrl, std::nullopt},
        {"f11", KeyMod::kNone, std::nullopt},
        {"", KeyMod::kNone, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(code(gfx::keystroke_of(c.key, c.mod)), c.want) << c.key;
}

}  // namespace

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key_queue.h"

namespace gfx {

// The modifier held with a key of the table.
enum class KeyMod { kNone, kShift, kCtrl, kAlt };

// The one modifier held with a key, as every front end reads its keyboard: exactly none, Shift,
// Ctrl or Alt (the lock keys do not count). With two of them, or with one the PC keyboard has no
// codes for (`other`: the system key, AltGr), nothing: such a key brings no keystroke.
constexpr std::optional<KeyMod> held_mod(bool shift, bool ctrl, bool alt, bool other) {
    if (other || shift + ctrl + alt > 1) return std::nullopt;
    return shift ? KeyMod::kShift : ctrl ? KeyMod::kCtrl : alt ? KeyMod::kAlt : KeyMod::kNone;
}

// The keys that bring characters rather than scan codes, named as in key scripts, with the
// modifier held and the character.
struct CharacterKey {
    std::string_view key;
    KeyMod mod;
    char ch;
};

constexpr CharacterKey kCharacterKeys[] = {
    {"enter", KeyMod::kNone, 13}, {"enter", KeyMod::kCtrl, 10}, {"bs", KeyMod::kNone, 8},
    {"bs", KeyMod::kCtrl, 127},   {"tab", KeyMod::kNone, 9},    {"esc", KeyMod::kNone, 27},
};

// One extended key of the PC keyboard: the key, named as in key scripts ("f1", "up", "home",
// "tab", or a letter or digit), the modifier held with it, and the scan code it brings.
struct ExtendedKey {
    std::string_view key;
    KeyMod mod;
    std::uint8_t scan;
};

namespace key_table_detail {

// Runs of keys whose scan codes count up from the run's first.
struct Run {
    std::array<std::string_view, 10> keys;
    std::size_t length;
    KeyMod mod;
    std::uint8_t first_scan;
};

constexpr std::array<std::string_view, 10> kFunctionKeys{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};

// Alt keys follow the rows of the keyboard, the digits stand after the function keys.
constexpr Run kRuns[] = {
    {kFunctionKeys, 10, KeyMod::kNone, 59},
    {kFunctionKeys, 10, KeyMod::kShift, 84},
    {kFunctionKeys, 10, KeyMod::kCtrl, 94},
    {kFunctionKeys, 10, KeyMod::kAlt, 104},
    {{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}, 10, KeyMod::kAlt, 16},
    {{"a", "s", "d", "f", "g", "h", "j", "k", "l"}, 9, KeyMod::kAlt, 30},
    {{"z", "x", "c", "v", "b", "n", "m"}, 7, KeyMod::kAlt, 44},
    {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, 10, KeyMod::kAlt, 120},
};

constexpr ExtendedKey kSingles[] = {
    {"tab", KeyMod::kShift, 15},   {"home", KeyMod::kNone, 71},  {"up", KeyMod::kNone, 72},
    {"pgup", KeyMod::kNone, 73},   {"left", KeyMod::kNone, 75},  {"right", KeyMod::kNone, 77},
    {"end", KeyMod::kNone, 79},    {"down", KeyMod::kNone, 80},  {"pgdn", KeyMod::kNone, 81},
    {"ins", KeyMod::kNone, 82},    {"del", KeyMod::kNone, 83},   {"left", KeyMod::kCtrl, 115},
    {"right", KeyMod::kCtrl, 116}, {"end", KeyMod::kCtrl, 117},  {"pgdn", KeyMod::kCtrl, 118},
    {"home", KeyMod::kCtrl, 119},  {"pgup", KeyMod::kCtrl, 132},
};

constexpr std::size_t count() {
    std::size_t n = std::size(kSingles);
    for (const Run& run : kRuns) n += run.length;
    return n;
}

}  // namespace key_table_detail

// Every extended key; each front end's key map and the program's key constants come from here.
constexpr std::array<ExtendedKey, key_table_detail::count()> kExtendedKeys = [] {
    std::array<ExtendedKey, key_table_detail::count()> table{};
    std::size_t n = 0;
    for (const auto& run : key_table_detail::kRuns) {
        for (std::size_t i = 0; i < run.length; ++i) {
            table[n++] = {run.keys[i], run.mod, static_cast<std::uint8_t>(run.first_scan + i)};
        }
    }
    for (const ExtendedKey& k : key_table_detail::kSingles) table[n++] = k;
    return table;
}();

// The keystroke of a key named as in key scripts with `mod` held, from the character keys and
// the extended ones; nothing for a key that brings none (a letter or digit alone is a character
// that a front end takes from its typed text).
constexpr std::optional<Keystroke> keystroke_of(std::string_view key, KeyMod mod) {
    for (const CharacterKey& k : kCharacterKeys) {
        if (k.mod == mod && k.key == key) return Keystroke{k.ch, 0};
    }
    for (const ExtendedKey& k : kExtendedKeys) {
        if (k.mod == mod && k.key == key) return Keystroke{0, static_cast<char>(k.scan)};
    }
    return std::nullopt;
}

// The scan code of a key in the table; a key that is not there does not compile.
consteval std::uint8_t scan_code(KeyMod mod, std::string_view key) {
    for (const ExtendedKey& k : kExtendedKeys) {
        if (k.mod == mod && k.key == key) return k.scan;
    }
    throw "no such extended key";
}

}  // namespace gfx

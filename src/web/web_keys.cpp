#include "web/web_keys.h"

#include <string>
#include <utility>

#include "platform/key_table.h"

namespace gfx {

namespace {

enum class Mods { kNone, kShift, kCtrl, kAlt, kOther };

Mods classify(const PressedKey& k) {
    if (k.meta || k.alt_graph) return Mods::kOther;
    switch (k.shift + k.ctrl + k.alt) {
        case 0: return Mods::kNone;
        case 1: return k.shift ? Mods::kShift : k.ctrl ? Mods::kCtrl : Mods::kAlt;
        default: return Mods::kOther;
    }
}

constexpr Keystroke plain(int ch) { return {static_cast<char>(ch), 0}; }

struct CharacterRow {
    std::string_view key;
    Mods mods;
    Keystroke keystroke;
};

// The keys that bring characters rather than scan codes.
constexpr CharacterRow kCharacterRows[] = {
    {"Enter", Mods::kNone, plain(13)},      {"Enter", Mods::kCtrl, plain(10)},  {"Backspace", Mods::kNone, plain(8)},
    {"Backspace", Mods::kCtrl, plain(127)}, {"Escape", Mods::kNone, plain(27)},
};

// The event's name of each key named in the keyboard's table, but Tab.
constexpr std::pair<std::string_view, std::string_view> kNamedKeys[] = {
    {"Home", "home"}, {"ArrowUp", "up"},     {"PageUp", "pgup"},   {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"End", "end"},   {"ArrowDown", "down"}, {"PageDown", "pgdn"}, {"Insert", "ins"},     {"Delete", "del"},
    {"F1", "f1"},     {"F2", "f2"},          {"F3", "f3"},         {"F4", "f4"},          {"F5", "f5"},
    {"F6", "f6"},     {"F7", "f7"},          {"F8", "f8"},         {"F9", "f9"},          {"F10", "f10"},
};

constexpr std::optional<KeyMod> key_mod(Mods mods) {
    switch (mods) {
        case Mods::kNone: return KeyMod::kNone;
        case Mods::kShift: return KeyMod::kShift;
        case Mods::kCtrl: return KeyMod::kCtrl;
        case Mods::kAlt: return KeyMod::kAlt;
        case Mods::kOther: break;
    }
    return std::nullopt;
}

// The key's name in the keyboard's table: a letter or digit by its place, anything else by
// what the event calls it.
std::string table_name(const PressedKey& k) {
    const std::string_view code = k.code;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return std::string(1, static_cast<char>(code[3] - 'A' + 'a'));
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return std::string(1, code[5]);
    }
    for (const auto& [event_name, name] : kNamedKeys) {
        if (event_name == k.key) return std::string(name);
    }
    return {};
}

}  // namespace

std::optional<Keystroke> map_browser_key(const PressedKey& k) {
    const bool printable = k.key.size() == 1 && k.key[0] >= 32 && k.key[0] <= 126;
    if (printable && (k.alt_graph || (!k.ctrl && !k.alt && !k.meta))) return plain(k.key[0]);
    const Mods mods = classify(k);
    for (const CharacterRow& row : kCharacterRows) {
        if (row.key == k.key && row.mods == mods) return row.keystroke;
    }
    const std::optional<KeyMod> mod = key_mod(mods);
    if (!mod) return std::nullopt;
    const std::string name = table_name(k);
    // Letters and digits bring scan codes only with Alt; alone they are characters, above.
    if (name.size() == 1 && *mod != KeyMod::kAlt) return std::nullopt;
    for (const ExtendedKey& e : kExtendedKeys) {
        if (e.mod == *mod && e.key == name) return Keystroke{0, static_cast<char>(e.scan)};
    }
    return std::nullopt;
}

PageKey page_key(const PressedKey& k) {
    if (k.key == "F11") return PageKey::kToggleFullscreen;
    if (k.key == "F12") return PageKey::kScreenshot;
    if (k.key == "Enter" && classify(k) == Mods::kAlt) return PageKey::kToggleFullscreen;
    if ((k.key == "m" || k.key == "M") && (classify(k) == Mods::kNone || classify(k) == Mods::kShift)) {
        return PageKey::kToggleSound;
    }
    return PageKey::kNone;
}

}  // namespace gfx

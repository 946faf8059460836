#include "web/web_keys.h"

#include <string>
#include <utility>

#include "platform/key_table.h"

namespace gfx {

namespace {

// Meta and AltGr have no codes of the PC keyboard.
std::optional<KeyMod> held(const PressedKey& k) { return held_mod(k.shift, k.ctrl, k.alt, k.meta || k.alt_graph); }

// The event's name of each key named in the keyboard's table, but Tab.
constexpr std::pair<std::string_view, std::string_view> kNamedKeys[] = {
    {"Enter", "enter"}, {"Backspace", "bs"},   {"Escape", "esc"},     {"Home", "home"},
    {"ArrowUp", "up"},  {"PageUp", "pgup"},    {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"End", "end"},     {"ArrowDown", "down"}, {"PageDown", "pgdn"},  {"Insert", "ins"},
    {"Delete", "del"},  {"F1", "f1"},          {"F2", "f2"},          {"F3", "f3"},
    {"F4", "f4"},       {"F5", "f5"},          {"F6", "f6"},          {"F7", "f7"},
    {"F8", "f8"},       {"F9", "f9"},          {"F10", "f10"},
};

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
    if (printable && (k.alt_graph || (!k.ctrl && !k.alt && !k.meta))) return Keystroke{k.key[0], 0};
    const std::optional<KeyMod> mod = held(k);
    if (!mod) return std::nullopt;
    return keystroke_of(table_name(k), *mod);
}

PageKey page_key(const PressedKey& k) {
    if (k.key == "F11") return PageKey::kToggleFullscreen;
    if (k.key == "F12") return PageKey::kScreenshot;
    const std::optional<KeyMod> mod = held(k);
    if (k.key == "Enter" && mod == KeyMod::kAlt) return PageKey::kToggleFullscreen;
    if ((k.key == "m" || k.key == "M") && (mod == KeyMod::kNone || mod == KeyMod::kShift)) {
        return PageKey::kToggleSound;
    }
    return PageKey::kNone;
}

}  // namespace gfx

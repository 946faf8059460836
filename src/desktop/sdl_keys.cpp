#include "desktop/sdl_keys.h"

#include <cstddef>
#include <utility>

#include "platform/key_table.h"

namespace gfx {

namespace {

// The SDL keys of the keys the keyboard's table names; letters and digits are their own.
constexpr std::pair<SDL_Keycode, std::string_view> kNamedKeys[] = {
    {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"}, {SDLK_BACKSPACE, "bs"}, {SDLK_ESCAPE, "esc"},
    {SDLK_TAB, "tab"},       {SDLK_HOME, "home"},      {SDLK_UP, "up"},        {SDLK_PAGEUP, "pgup"},
    {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},    {SDLK_END, "end"},      {SDLK_DOWN, "down"},
    {SDLK_PAGEDOWN, "pgdn"}, {SDLK_INSERT, "ins"},     {SDLK_DELETE, "del"},   {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},         {SDLK_F3, "f3"},          {SDLK_F4, "f4"},        {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},         {SDLK_F7, "f7"},          {SDLK_F8, "f8"},        {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
};

constexpr std::string_view kLettersAndDigits = "abcdefghijklmnopqrstuvwxyz0123456789";

// The key's name in the keyboard's table, empty for keys it does not name.
std::string_view table_name(SDL_Keycode sym) {
    for (const auto& [named, name] : kNamedKeys) {
        if (named == sym) return name;
    }
    for (std::size_t i = 0; i < kLettersAndDigits.size(); ++i) {
        if (sym == kLettersAndDigits[i]) return kLettersAndDigits.substr(i, 1);
    }
    return {};
}

// The right Alt is AltGr on Italian keyboards; the system key has no code either.
std::optional<KeyMod> held(Uint16 mod) {
    return held_mod((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0,
                    (mod & (KMOD_RALT | KMOD_MODE | KMOD_GUI)) != 0);
}

constexpr Keystroke plain(char ch) { return {ch, 0}; }

}  // namespace

std::optional<Keystroke> map_key_down(SDL_Keycode sym, Uint16 mod) {
    const std::optional<KeyMod> held_mod = held(mod);
    const std::string_view name = table_name(sym);
    if (!held_mod || name.empty()) return std::nullopt;
    return keystroke_of(name, *held_mod);
}

std::vector<Keystroke> map_text(std::string_view utf8) {
    std::vector<Keystroke> out;
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so skipping those drops
    // whole non-ASCII characters.
    for (const char c : utf8) {
        if (c >= 32 && c <= 126) out.push_back(plain(c));
    }
    return out;
}

DesktopKey desktop_key(SDL_Keycode sym, Uint16 mod) {
    if (sym == SDLK_F11) return DesktopKey::kToggleFullscreen;
    if (sym == SDLK_F12) return DesktopKey::kScreenshot;
    const std::optional<KeyMod> held_mod = held(mod);
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && held_mod == KeyMod::kAlt) return DesktopKey::kToggleFullscreen;
    if (sym == SDLK_m && (held_mod == KeyMod::kNone || held_mod == KeyMod::kShift)) return DesktopKey::kToggleSound;
    return DesktopKey::kNone;
}

DesktopKey KeyTranslator::key_down(SDL_Keycode sym, Uint16 mod, KeyRepeat repeat, std::vector<Keystroke>& out) {
    drop_next_text_ = (mod & KMOD_LALT) != 0;
    if (const DesktopKey action = desktop_key(sym, mod); action != DesktopKey::kNone) {
        // M brings its text too, which must not reach the program either.
        if (action == DesktopKey::kToggleSound) drop_next_text_ = true;
        return repeat == KeyRepeat::kNone ? action : DesktopKey::kNone;
    }
    // A key that brings no text leaves nothing to drop: the next key down resets the flag first.
    if (repeat == KeyRepeat::kUnwanted) {
        drop_next_text_ = true;
        return DesktopKey::kNone;
    }
    if (const std::optional<Keystroke> key = map_key_down(sym, mod)) out.push_back(*key);
    return DesktopKey::kNone;
}

void KeyTranslator::text(std::string_view utf8, std::vector<Keystroke>& out) {
    if (drop_next_text_) {
        drop_next_text_ = false;
        return;
    }
    for (const Keystroke k : map_text(utf8)) out.push_back(k);
}

}  // namespace gfx

#include "desktop/sdl_keys.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/key_table.h"

namespace gfx {

namespace {

enum class Mods { kNone, kShift, kCtrl, kAlt, kOther };

struct KeyRow {
    SDL_Keycode sym;
    Mods mods;
    Keystroke key;
};

constexpr Keystroke plain(int ch) { return {static_cast<char>(ch), 0}; }
constexpr Keystroke extended(int scan) { return {0, static_cast<char>(scan)}; }

// The keys that bring characters rather than scan codes.
constexpr KeyRow kCharacterRows[] = {
    {SDLK_RETURN, Mods::kNone, plain(13)},   {SDLK_KP_ENTER, Mods::kNone, plain(13)},
    {SDLK_RETURN, Mods::kCtrl, plain(10)},   {SDLK_KP_ENTER, Mods::kCtrl, plain(10)},
    {SDLK_BACKSPACE, Mods::kNone, plain(8)}, {SDLK_BACKSPACE, Mods::kCtrl, plain(127)},
    {SDLK_TAB, Mods::kNone, plain(9)},       {SDLK_ESCAPE, Mods::kNone, plain(27)},
};

// The SDL key of each key named in the keyboard's table; letters and digits are their own.
constexpr std::pair<std::string_view, SDL_Keycode> kNamedKeys[] = {
    {"tab", SDLK_TAB},     {"home", SDLK_HOME}, {"up", SDLK_UP},     {"pgup", SDLK_PAGEUP},   {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT}, {"end", SDLK_END},   {"down", SDLK_DOWN}, {"pgdn", SDLK_PAGEDOWN}, {"ins", SDLK_INSERT},
    {"del", SDLK_DELETE},  {"f1", SDLK_F1},     {"f2", SDLK_F2},     {"f3", SDLK_F3},         {"f4", SDLK_F4},
    {"f5", SDLK_F5},       {"f6", SDLK_F6},     {"f7", SDLK_F7},     {"f8", SDLK_F8},         {"f9", SDLK_F9},
    {"f10", SDLK_F10},
};

constexpr SDL_Keycode sdl_key(std::string_view key) {
    if (key.size() == 1) return key[0];
    for (const auto& [name, sym] : kNamedKeys) {
        if (name == key) return sym;
    }
    throw "a key of the table without an SDL key";
}

constexpr Mods mods_of(KeyMod mod) {
    switch (mod) {
        case KeyMod::kShift: return Mods::kShift;
        case KeyMod::kCtrl: return Mods::kCtrl;
        case KeyMod::kAlt: return Mods::kAlt;
        case KeyMod::kNone: break;
    }
    return Mods::kNone;
}

constexpr std::size_t kRowCount = std::size(kCharacterRows) + kExtendedKeys.size();

constexpr std::array<KeyRow, kRowCount> kTable = [] {
    std::array<KeyRow, kRowCount> table{};
    std::size_t n = 0;
    for (const KeyRow& row : kCharacterRows) table[n++] = row;
    for (const ExtendedKey& k : kExtendedKeys) table[n++] = {sdl_key(k.key), mods_of(k.mod), extended(k.scan)};
    return table;
}();

Mods classify(Uint16 mod) {
    if (mod & (KMOD_RALT | KMOD_MODE | KMOD_GUI)) return Mods::kOther;
    const bool shift = mod & KMOD_SHIFT;
    const bool ctrl = mod & KMOD_CTRL;
    const bool alt = mod & KMOD_LALT;
    switch (shift + ctrl + alt) {
        case 0: return Mods::kNone;
        case 1: return shift ? Mods::kShift : ctrl ? Mods::kCtrl : Mods::kAlt;
        default: return Mods::kOther;
    }
}

}  // namespace

std::optional<Keystroke> map_key_down(SDL_Keycode sym, Uint16 mod) {
    const Mods mods = classify(mod);
    for (const KeyRow& row : kTable) {
        if (row.sym == sym && row.mods == mods) return row.key;
    }
    return std::nullopt;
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
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && classify(mod) == Mods::kAlt)
        return DesktopKey::kToggleFullscreen;
    if (sym == SDLK_m && (classify(mod) == Mods::kNone || classify(mod) == Mods::kShift))
        return DesktopKey::kToggleSound;
    return DesktopKey::kNone;
}

DesktopKey KeyTranslator::key_down(SDL_Keycode sym, Uint16 mod, bool repeat, std::vector<Keystroke>& out) {
    drop_next_text_ = (mod & KMOD_LALT) != 0;
    if (const DesktopKey action = desktop_key(sym, mod); action != DesktopKey::kNone) {
        // M brings its text too, which must not reach the program either.
        if (action == DesktopKey::kToggleSound) drop_next_text_ = true;
        return repeat ? DesktopKey::kNone : action;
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

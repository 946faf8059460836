#include "desktop/sdl_keys.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace gfx {

namespace {

enum class Mods { None, Shift, Ctrl, Alt, Other };

struct KeyRow {
    SDL_Keycode sym;
    Mods mods;
    Keystroke key;
};

constexpr Keystroke plain(int ch) { return {static_cast<char>(ch), 0}; }
constexpr Keystroke extended(int scan) { return {0, static_cast<char>(scan)}; }

constexpr KeyRow kFixedRows[] = {
    {SDLK_RETURN, Mods::None, plain(13)},    {SDLK_KP_ENTER, Mods::None, plain(13)},
    {SDLK_RETURN, Mods::Ctrl, plain(10)},    {SDLK_KP_ENTER, Mods::Ctrl, plain(10)},
    {SDLK_BACKSPACE, Mods::None, plain(8)},  {SDLK_BACKSPACE, Mods::Ctrl, plain(127)},
    {SDLK_TAB, Mods::None, plain(9)},        {SDLK_TAB, Mods::Shift, extended(15)},
    {SDLK_ESCAPE, Mods::None, plain(27)},

    {SDLK_HOME, Mods::None, extended(71)},   {SDLK_UP, Mods::None, extended(72)},
    {SDLK_PAGEUP, Mods::None, extended(73)}, {SDLK_LEFT, Mods::None, extended(75)},
    {SDLK_RIGHT, Mods::None, extended(77)},  {SDLK_END, Mods::None, extended(79)},
    {SDLK_DOWN, Mods::None, extended(80)},   {SDLK_PAGEDOWN, Mods::None, extended(81)},
    {SDLK_INSERT, Mods::None, extended(82)}, {SDLK_DELETE, Mods::None, extended(83)},
    {SDLK_LEFT, Mods::Ctrl, extended(115)},  {SDLK_RIGHT, Mods::Ctrl, extended(116)},
    {SDLK_END, Mods::Ctrl, extended(117)},   {SDLK_PAGEDOWN, Mods::Ctrl, extended(118)},
    {SDLK_HOME, Mods::Ctrl, extended(119)},  {SDLK_PAGEUP, Mods::Ctrl, extended(132)},
};

// Alt keys follow the rows of the keyboard: each row's scan codes count up from its first key.
struct AltRun {
    std::string_view keys;
    int first_scan;
};

constexpr AltRun kAltRuns[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890", 120}};

// F1-F10 plain, then with Shift, Ctrl and Alt.
struct FunctionRun {
    Mods mods;
    int first_scan;
};

constexpr FunctionRun kFunctionRuns[] = {{Mods::None, 59}, {Mods::Shift, 84}, {Mods::Ctrl, 94}, {Mods::Alt, 104}};

constexpr std::size_t alt_run_length() {
    std::size_t n = 0;
    for (const AltRun& run : kAltRuns) n += run.keys.size();
    return n;
}

constexpr std::size_t kRowCount = std::size(kFixedRows) + std::size(kFunctionRuns) * 10 + alt_run_length();

constexpr std::array<KeyRow, kRowCount> kTable = [] {
    std::array<KeyRow, kRowCount> table{};
    std::size_t n = 0;
    for (const KeyRow& row : kFixedRows) table[n++] = row;
    for (const auto& [mods, first_scan] : kFunctionRuns) {
        for (int i = 0; i < 10; ++i) table[n++] = {SDLK_F1 + i, mods, extended(first_scan + i)};
    }
    for (const AltRun& run : kAltRuns) {
        for (std::size_t i = 0; i < run.keys.size(); ++i) {
            table[n++] = {run.keys[i], Mods::Alt, extended(run.first_scan + static_cast<int>(i))};
        }
    }
    return table;
}();

Mods classify(Uint16 mod) {
    if (mod & (KMOD_RALT | KMOD_MODE | KMOD_GUI)) return Mods::Other;
    const bool shift = mod & KMOD_SHIFT;
    const bool ctrl = mod & KMOD_CTRL;
    const bool alt = mod & KMOD_LALT;
    switch (shift + ctrl + alt) {
        case 0: return Mods::None;
        case 1: return shift ? Mods::Shift : ctrl ? Mods::Ctrl : Mods::Alt;
        default: return Mods::Other;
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
    if (sym == SDLK_F11) return DesktopKey::ToggleFullscreen;
    if (sym == SDLK_F12) return DesktopKey::Screenshot;
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && classify(mod) == Mods::Alt) return DesktopKey::ToggleFullscreen;
    if (sym == SDLK_m && (classify(mod) == Mods::None || classify(mod) == Mods::Shift)) return DesktopKey::ToggleSound;
    return DesktopKey::None;
}

DesktopKey KeyTranslator::key_down(SDL_Keycode sym, Uint16 mod, bool repeat, std::vector<Keystroke>& out) {
    drop_next_text_ = (mod & KMOD_LALT) != 0;
    if (const DesktopKey action = desktop_key(sym, mod); action != DesktopKey::None) {
        // M brings its text too, which must not reach the program either.
        if (action == DesktopKey::ToggleSound) drop_next_text_ = true;
        return repeat ? DesktopKey::None : action;
    }
    if (const std::optional<Keystroke> key = map_key_down(sym, mod)) out.push_back(*key);
    return DesktopKey::None;
}

void KeyTranslator::text(std::string_view utf8, std::vector<Keystroke>& out) {
    if (drop_next_text_) {
        drop_next_text_ = false;
        return;
    }
    for (const Keystroke k : map_text(utf8)) out.push_back(k);
}

}  // namespace gfx

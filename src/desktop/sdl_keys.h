#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_queue.h"

namespace gfx {

// The keystroke of a key going down, or nothing for keys outside the keyboard's tables.
// Printable keys give nothing here: their character comes with the text that follows them.
// The held modifiers must be exactly none, Shift, Ctrl or the left Alt (lock keys do not count);
// the right Alt is AltGr on Italian keyboards, so keys pressed with it give only their text.
std::optional<Keystroke> map_key_down(SDL_Keycode sym, Uint16 mod);

// The keystrokes of typed text: one per printable ASCII character; everything else is dropped.
std::vector<Keystroke> map_text(std::string_view utf8);

// Keys the window keeps for itself: they never reach the program.
enum class DesktopKey { kNone, kToggleFullscreen, kScreenshot, kToggleSound };

// Alt+Enter toggles full screen; F11 too; F12 takes a screenshot; M, alone or with Shift,
// switches the sound (no screen of the program uses M).
DesktopKey desktop_key(SDL_Keycode sym, Uint16 mod);

// How a key went down: pressed, or repeated by the keyboard while it is held. The program takes
// a repeat only while it looks for a key with none in the buffer (a digit held in a field goes on
// typing); any other repeat is unwanted and dropped with its text, so that a key held on the menu
// cannot queue up drawings.
enum class KeyRepeat { kNone, kWanted, kUnwanted };

// Turns the window's key and text events, in the order they arrive, into keystrokes appended
// to `out`.
// A key pressed with the left Alt also brings its text, as if Alt were not held: that text is
// dropped, so Alt+D gives only its keystroke and Alt+Shift+D nothing, while a later plain D
// still types its character.
class KeyTranslator {
public:
    // A wanted repeat types as a fresh press; a window key acts once per press and is returned.
    DesktopKey key_down(SDL_Keycode sym, Uint16 mod, KeyRepeat repeat, std::vector<Keystroke>& out);
    void text(std::string_view utf8, std::vector<Keystroke>& out);

private:
    bool drop_next_text_ = false;
};

}  // namespace gfx

#pragma once

#include <optional>
#include <string_view>

#include "platform/key_queue.h"

namespace gfx {

// A key going down in the page, as its keyboard event tells it: `key` is the event's key
// ("a", "Enter", "F1", "ArrowUp"), `code` the key's place on the keyboard ("KeyA", "Digit1").
struct PressedKey {
    std::string_view key;
    std::string_view code;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool alt_graph = false;
};

// The keystroke of a key, with the same codes as the desktop window, or nothing for keys the
// program has no code for; those are left to the browser. Printable ASCII characters come from
// `key`, with no modifier but Shift or AltGr. Extended keys need exactly none, Shift, Ctrl or
// Alt held; with Alt, a letter or digit is taken from its place (`code`), as scan codes are,
// so that Option on a Mac, which changes `key`, still works. Tab and Shift+Tab are left to the
// browser: they move between the screen and the page's controls, and no screen uses them.
std::optional<Keystroke> map_browser_key(const PressedKey& k);

// Keys the page keeps for itself: they never reach the program.
enum class PageKey { kNone, kToggleFullscreen, kScreenshot, kToggleSound };

// F11 and Alt+Enter toggle full screen, F12 saves the screen, whatever else is held; M, alone
// or with Shift, switches the sound, as in the desktop window (no screen of the program uses M).
PageKey page_key(const PressedKey& k);

}  // namespace gfx

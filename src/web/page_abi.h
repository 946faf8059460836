#pragma once

// What the program and its page (page.js) tell each other through curvisca_key_down: the
// modifiers held, as bits, and the answer. The build writes these values into the page
// (page_constants.cpp), so the two sides cannot disagree.
namespace gfx {

enum PageModifier : int { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4, kMetaBit = 8, kAltGraphBit = 16 };

// The key is not the program's (the browser may act on it); it was typed for the program, or is
// a page key held down (which acts once a press); or the page acts on it now.
enum PageAnswer : int { kNotOurs = 0, kTaken = 1, kToggleFullscreen = 2, kScreenshot = 3 };

}  // namespace gfx

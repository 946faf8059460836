#pragma once

// What the program and its page (page.js) tell each other: the modifiers held, as bits, and the
// answer of curvisca_key_down; the screen that waits, as page_screen tells it. The build writes
// these values into the page (page_constants.cpp), so the two sides cannot disagree.
namespace gfx {

enum PageModifier : int { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4, kMetaBit = 8, kAltGraphBit = 16 };

// The key is not the program's (the browser may act on it); it was typed for the program and the
// screen that waits uses it (the browser must not act on it), or is a page key held down (which
// acts once a press); it was typed for the program, which drops it on this screen (the browser
// may act on it, as it reloads with F5 on the title); or the page acts on it now.
enum PageAnswer : int { kNotOurs = 0, kTaken = 1, kToggleFullscreen = 2, kScreenshot = 3, kTypedUnused = 4 };

// The screen that waits, by the keys it takes: none yet, the title's space bar, the welcome's
// pause (the program's one pause), the menu's commands, a data-entry field's digits and Enter,
// the field's S or N, the exploration's keys, the quiz's answers.
enum PageScreen : int {
    kNoScreen = 0,
    kTitle = 1,
    kWelcome = 2,
    kMenu = 3,
    kField = 4,
    kConfirm = 5,
    kExploration = 6,
    kQuiz = 7
};

// How the address asks the picture to be scaled: as the page last had it, filling its space
// (sharp bilinear), or by whole factors only.
enum PageScale : int { kScaleRemembered = 0, kScaleFill = 1, kScaleWhole = 2 };

}  // namespace gfx

/*
 * Checks how a browser key press, given as key and code strings with modifier flags, becomes a
 * character and scan code pair, and which presses the page acts on itself. Rows partly written out
 * and partly generated by loops feed one parameterised test, while two plain tests cover presses
 * that must give no keystroke and presses tied to a page action. All three build their input
 * through one helper from a mask of modifier bits. The parameterised test also requires that a
 * mapped press has no page action, so that no row could be handled twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "web/web_keys.h"

namespace {

using gfx::PageKey;
using gfx::PressedKey;

// Single bits, so that a row can join several: kCtrl | kAlt | kAltGraph is 2 + 4 + 16 = 22.
enum Mod : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8, kAltGraph = 16 };

// The initialiser goes by position: were two flags swapped in PressedKey, this would still compile
// and the tests would press the wrong modifiers.
PressedKey pressed(const std::string& key, const std::string& code, unsigned mods) {
    return PressedKey{key,
                      code,
                      (mods & kShift) != 0,
                      (mods & kCtrl) != 0,
                      (mods & kAlt) != 0,
                      (mods & kMeta) != 0,
                      (mods & kAltGraph) != 0};
}

// In each row one of ch and scan is 0: a character key carries no scan code, and an extended key
// carries character 0 beside its scan code.
struct KeyCase {
    std::string name;
    std::string key;
    std::string code;
    unsigned mods;
    int ch;
    int scan;
};

std::vector<KeyCase> key_cases() {
    std::vector<KeyCase> cases = {
        {"Space", " ", "Space", kNone, ' ', 0},
        {"ShiftA", "A", "KeyA", kShift, 'A', 0},
        {"z", "z", "KeyZ", kNone, 'z', 0},
        {"Tilde", "~", "Backquote", kShift, '~', 0},
        {"Minus", "-", "Minus", kNone, '-', 0},
        {"NumpadPeriod", ".", "NumpadDecimal", kNone, '.', 0},
        {"AltGrAt", "@", "KeyQ", kAltGraph, '@', 0},
        {"WindowsAltGrAt", "@", "KeyQ", kCtrl | kAlt | kAltGraph, '@', 0},
        {"Enter", "Enter", "Enter", kNone, 13, 0},
        {"NumpadEnter", "Enter", "NumpadEnter", kNone, 13, 0},
        {"CtrlEnter", "Enter", "Enter", kCtrl, 10, 0},
        {"Backspace", "Backspace", "Backspace", kNone, 8, 0},
        {"CtrlBackspace", "Backspace", "Backspace", kCtrl, 127, 0},
        {"Esc", "Escape", "Escape", kNone, 27, 0},
        {"Home", "Home", "Home", kNone, 0, 71},
        {"Up", "ArrowUp", "ArrowUp", kNone, 0, 72},
        {"PgUp", "PageUp", "PageUp", kNone, 0, 73},
        {"Left", "ArrowLeft", "ArrowLeft", kNone, 0, 75},
        {"Right", "ArrowRight", "ArrowRight", kNone, 0, 77},
        {"End", "End", "End", kNone, 0, 79},
        {"Down", "ArrowDown", "ArrowDown", kNone, 0, 80},
        {"NumpadDown", "ArrowDown", "Numpad2", kNone, 0, 80},
        {"PgDn", "PageDown", "PageDown", kNone, 0, 81},
        {"Ins", "Insert", "Insert", kNone, 0, 82},
        {"Del", "Delete", "Delete", kNone, 0, 83},
        {"CtrlLeft", "ArrowLeft", "ArrowLeft", kCtrl, 0, 115},
        {"CtrlRight", "ArrowRight", "ArrowRight", kCtrl, 0, 116},
        {"CtrlEnd", "End", "End", kCtrl, 0, 117},
        {"CtrlPgDn", "PageDown", "PageDown", kCtrl, 0, 118},
        {"CtrlHome", "Home", "Home", kCtrl, 0, 119},
        {"CtrlPgUp", "PageUp", "PageUp", kCtrl, 0, 132},
        // Option on a Mac changes the key's character; its place still tells the letter.
        {"MacOptionD", "\xE2\x88\x82", "KeyD", kAlt, 0, 32},
    };
    // The codes run on from F1 to F10 within each modifier: for F10, i = 9 gives 68 plain, 93 with
    // Shift, 103 with Ctrl and 113 with Alt.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        cases.push_back({"F" + n, "F" + n, "F" + n, kNone, 0, 59 + i});
        cases.push_back({"ShiftF" + n, "F" + n, "F" + n, kShift, 0, 84 + i});
        cases.push_back({"CtrlF" + n, "F" + n, "F" + n, kCtrl, 0, 94 + i});
        cases.push_back({"AltF" + n, "F" + n, "F" + n, kAlt, 0, 104 + i});
    }
    // Alt with a letter is numbered by the key's place, not by the alphabet: S, second in its row,
    // gives 30 + 1 = 31.
    const std::pair<std::string, int> alt_rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
    for (const auto& [row, first] : alt_rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string letter(1, row[i]);
            // A press without Shift reports the small letter, while the code string keeps the
            // capital: "s" goes with "KeyS".
            const std::string small(1, static_cast<char>(row[i] - 'A' + 'a'));
            cases.push_back({"Alt" + letter, small, "Key" + letter, kAlt, 0, first + static_cast<int>(i)});
        }
    }
    // Zero stands last, as on the keyboard, so Alt+1 gives 120 and Alt+0 gives 120 + 9 = 129.
    const std::string digits = "1234567890";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::string d(1, digits[i]);
        cases.push_back({"Alt" + d, d, "Digit" + d, kAlt, 0, 120 + static_cast<int>(i)});
    }
    return cases;
}

class BrowserKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyTable, GivesTheDesktopWindowsKeystroke) {
    const KeyCase& c = GetParam();
    const PressedKey k = pressed(c.key, c.code, c.mods);
    const std::optional<gfx::Keystroke> got = gfx::map_browser_key(k);
    // Ends the test here when nothing was mapped, since the next lines read the optional's value.
    ASSERT_TRUE(got.has_value());
    // Through unsigned char, because a code above 127, such as 132 for Ctrl+PgUp, would compare as
    // negative if read from a signed char.
    EXPECT_EQ(static_cast<unsigned char>(got->ch), c.ch);
    EXPECT_EQ(static_cast<unsigned char>(got->scan), c.scan);
    EXPECT_EQ(gfx::page_key(k), PageKey::kNone);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits: "Tilde" rather than the character itself.
INSTANTIATE_TEST_SUITE_P(AllRows, BrowserKeyTable, testing::ValuesIn(key_cases()),
                         [](const testing::TestParamInfo<KeyCase>& row) { return row.param.name; });

// Many rows are near misses of mapped ones: Enter maps plain and with Ctrl but not with Shift, and
// F1 maps with Ctrl or Alt but not with both.
TEST(BrowserKeyMap, KeysOutsideTheTablesAreLeftToTheBrowser) {
    struct Outside {
        std::string key;
        std::string code;
        unsigned mods;
    };
    const Outside outside[] = {
        {"Tab", "Tab", kNone},  // moves between the screen and the controls
        {"Tab", "Tab", kShift},
        {"d", "KeyD", kCtrl},
        {"r", "KeyR", kCtrl},
        {"D", "KeyD", kAlt | kShift},
        {"c", "KeyC", kMeta},
        {"F1", "F1", kCtrl | kAlt},
        {"F1", "F1", kMeta},
        {"ArrowUp", "ArrowUp", kCtrl},
        {"ArrowUp", "ArrowUp", kAlt},
        {"Enter", "Enter", kShift},
        {",", "Comma", kAlt},
        {"\xC3\xA8", "BracketLeft", kNone},  // è
        {"Dead", "BracketLeft", kNone},
        {"Shift", "ShiftLeft", kShift},
        {"Alt", "AltLeft", kAlt},
        {"Unidentified", "", kNone},
        {"F11", "F11", kNone},
        {"F12", "F12", kNone},
        {"F13", "F13", kNone},
        {"Clear", "Numpad5", kNone},
    };
    for (const Outside& o : outside) {
        EXPECT_FALSE(gfx::map_browser_key(pressed(o.key, o.code, o.mods)).has_value())
            << o.key << " " << o.code << " with modifiers " << o.mods;
    }
}

// Modifiers weigh differently by key: F11 still acts with Shift and F12 with Ctrl, Enter acts with
// Alt but not with Alt and Shift, and M acts with or without Shift but not once Ctrl or Alt is
// held.
TEST(BrowserKeyMap, ThePageKeepsFullScreenScreenshotAndSoundKeys) {
    struct PageCase {
        std::string key;
        unsigned mods;
        PageKey action;
    };
    const PageCase cases[] = {
        {"F11", kNone, PageKey::kToggleFullscreen},
        {"F11", kShift, PageKey::kToggleFullscreen},
        {"Enter", kAlt, PageKey::kToggleFullscreen},
        {"F12", kNone, PageKey::kScreenshot},
        {"F12", kCtrl, PageKey::kScreenshot},
        {"Enter", kNone, PageKey::kNone},
        {"Enter", kAlt | kShift, PageKey::kNone},
        {"F10", kNone, PageKey::kNone},
        {"m", kNone, PageKey::kToggleSound},
        {"M", kShift, PageKey::kToggleSound},
        {"M", kNone, PageKey::kToggleSound},
        {"m", kAlt, PageKey::kNone},
        {"m", kCtrl, PageKey::kNone},
        {"m", kShift | kCtrl, PageKey::kNone},
        {"n", kNone, PageKey::kNone},
    };
    for (const PageCase& c : cases) {
        // The key string doubles as the code, so the M rows pass only if the letter is recognised
        // by its key and not by the code "KeyM".
        EXPECT_EQ(gfx::page_key(pressed(c.key, c.key, c.mods)), c.action) << c.key << " with modifiers " << c.mods;
    }
}

}  // namespace

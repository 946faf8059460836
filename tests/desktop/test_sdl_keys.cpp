/*
 * Checks how SDL key presses and typed text become the keystrokes a program reads, each a
 * character or a scan code. map_key_down and map_text are plain lookups, while KeyTranslator joins
 * the two streams and remembers between calls whether the coming text must be dropped. A test
 * therefore calls key_down before the text that belongs to it, as the events arrive. Keystrokes
 * are appended to the caller's vector, and keys meant for the window come back as a DesktopKey
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/sdl_keys.h"

namespace {

using gfx::DesktopKey;
using gfx::KeyRepeat;
using gfx::Keystroke;
using gfx::KeyTranslator;

// Keystrokes as (character, scan) pairs of unsigned values, so that failures print readably.
using Codes = std::vector<std::pair<int, int>>;

// Going through unsigned char keeps codes above 127 positive: the 132 of Ctrl+PgUp would read as
// -124 from a signed char.
std::pair<int, int> code(Keystroke k) { return {static_cast<unsigned char>(k.ch), static_cast<unsigned char>(k.scan)}; }

// Empties the vector as well, so a second drain in the same test sees only what was typed since
// the first.
Codes drain(std::vector<Keystroke>& keys) {
    Codes out;
    for (const Keystroke k : keys) out.push_back(code(k));
    keys.clear();
    return out;
}

// One row of the key table. In these rows either ch or scan is 0: a key with a character has scan
// 0, and one without has ch 0 and is told by its scan code. The name becomes part of a test name,
// so it must be unique and made of letters, digits or underscores.
struct KeyCase {
    std::string name;
    SDL_Keycode sym;
    Uint16 mod;
    int ch;
    int scan;
};

struct RunKey {
    const char* name;
    SDL_Keycode sym;
    int scan;
};

// Adds keys that share a modifier and have no character; the prefix keeps names apart, as in Left
// and CtrlLeft.
void add_run(std::vector<KeyCase>& cases, const std::string& prefix, Uint16 mod, const std::vector<RunKey>& keys) {
    for (const RunKey& k : keys) cases.push_back({prefix + k.name, k.sym, mod, 0, k.scan});
}

std::vector<KeyCase> key_cases() {
    std::vector<KeyCase> cases = {
        {"Enter", SDLK_RETURN, KMOD_NONE, 13, 0},
        {"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, 13, 0},
        {"CtrlEnter", SDLK_RETURN, KMOD_LCTRL, 10, 0},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 8, 0},
        {"CtrlBackspace", SDLK_BACKSPACE, KMOD_RCTRL, 127, 0},
        {"Tab", SDLK_TAB, KMOD_NONE, 9, 0},
        {"ShiftTab", SDLK_TAB, KMOD_LSHIFT, 0, 15},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, 27, 0},
        {"EnterWithLocks", SDLK_RETURN, KMOD_NUM | KMOD_CAPS | KMOD_SCROLL, 13, 0},
        {"RightShiftTab", SDLK_TAB, KMOD_RSHIFT, 0, 15},
    };
    const SDL_Keycode f[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10};
    // Each modifier has its own block of ten consecutive codes: F1 to F10 are 59 to 68 plain, 84
    // to 93 with Shift, 94 to 103 with Ctrl and 104 to 113 with Alt.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        cases.push_back({"F" + n, f[i], KMOD_NONE, 0, 59 + i});
        cases.push_back({"ShiftF" + n, f[i], KMOD_RSHIFT, 0, 84 + i});
        cases.push_back({"CtrlF" + n, f[i], KMOD_LCTRL, 0, 94 + i});
        cases.push_back({"AltF" + n, f[i], KMOD_LALT, 0, 104 + i});
    }
    // The codes skip 74, 76 and 78, so they are written out rather than counted.
    add_run(cases, "", KMOD_NONE,
            {{"Home", SDLK_HOME, 71},
             {"Up", SDLK_UP, 72},
             {"PgUp", SDLK_PAGEUP, 73},
             {"Left", SDLK_LEFT, 75},
             {"Right", SDLK_RIGHT, 77},
             {"End", SDLK_END, 79},
             {"Down", SDLK_DOWN, 80},
             {"PgDn", SDLK_PAGEDOWN, 81},
             {"Ins", SDLK_INSERT, 82},
             {"Del", SDLK_DELETE, 83}});
    // Up, Down, Ins and Del have no row with Ctrl; KeysOutsideTheTablesGiveNothing holds Ctrl+Up
    // to that.
    add_run(cases, "Ctrl", KMOD_LCTRL,
            {{"Left", SDLK_LEFT, 115},
             {"Right", SDLK_RIGHT, 116},
             {"End", SDLK_END, 117},
             {"PgDn", SDLK_PAGEDOWN, 118},
             {"Home", SDLK_HOME, 119},
             {"PgUp", SDLK_PAGEUP, 132}});
    // Letters run in keyboard rows, from 16 at Q, 30 at A and 44 at Z. Digits start at 120 with 1,
    // and 0 comes last at 129.
    add_run(cases, "Alt", KMOD_LALT,
            {{"Q", SDLK_q, 16},  {"W", SDLK_w, 17},  {"E", SDLK_e, 18},  {"R", SDLK_r, 19},  {"T", SDLK_t, 20},
             {"Y", SDLK_y, 21},  {"U", SDLK_u, 22},  {"I", SDLK_i, 23},  {"O", SDLK_o, 24},  {"P", SDLK_p, 25},
             {"A", SDLK_a, 30},  {"S", SDLK_s, 31},  {"D", SDLK_d, 32},  {"F", SDLK_f, 33},  {"G", SDLK_g, 34},
             {"H", SDLK_h, 35},  {"J", SDLK_j, 36},  {"K", SDLK_k, 37},  {"L", SDLK_l, 38},  {"Z", SDLK_z, 44},
             {"X", SDLK_x, 45},  {"C", SDLK_c, 46},  {"V", SDLK_v, 47},  {"B", SDLK_b, 48},  {"N", SDLK_n, 49},
             {"M", SDLK_m, 50},  {"1", SDLK_1, 120}, {"2", SDLK_2, 121}, {"3", SDLK_3, 122}, {"4", SDLK_4, 123},
             {"5", SDLK_5, 124}, {"6", SDLK_6, 125}, {"7", SDLK_7, 126}, {"8", SDLK_8, 127}, {"9", SDLK_9, 128},
             {"0", SDLK_0, 129}});
    return cases;
}

class KeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, GivesItsKeystroke) {
    const KeyCase& c = GetParam();
    const std::optional<Keystroke> k = gfx::map_key_down(c.sym, c.mod);
    // Stops here when there is no keystroke, since the next line reads the optional's value.
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(code(*k), std::make_pair(c.ch, c.scan));
}

// The same rows with the translator's state in play. Alt+D also brings the text "d", and the
// result must still be the single pair (0, 32); a character let through would make a second entry.
TEST_P(KeyTable, TypedThroughTheTranslatorWithItsText) {
    const KeyCase& c = GetParam();
    KeyTranslator t;
    std::vector<Keystroke> keys;
    EXPECT_EQ(t.key_down(c.sym, c.mod, KeyRepeat::kNone, keys), DesktopKey::kNone);
    // The windowing system also sends the character of a printable key as text, Alt or not.
    if (c.sym >= 32 && c.sym <= 126) t.text(std::string(1, static_cast<char>(c.sym)), keys);
    EXPECT_EQ(drain(keys), Codes{std::make_pair(c.ch, c.scan)});
}

INSTANTIATE_TEST_SUITE_P(AllRows, KeyTable, testing::ValuesIn(key_cases()),
                         [](const testing::TestParamInfo<KeyCase>& row) { return row.param.name; });

// Modifiers must match a row exactly, apart from the locks: Shift+Enter and Ctrl+Alt+F1 give
// nothing though Enter and Ctrl+F1 have rows. The right Alt does not count as Alt, because AltGr
// is used to type characters. F11, F12 and Alt+Enter belong to the window and are tested further
// down.
TEST(KeyMap, KeysOutsideTheTablesGiveNothing) {
    const std::vector<std::pair<SDL_Keycode, Uint16>> outside = {
        {SDLK_a, KMOD_NONE},  // printable: its text carries it
        {SDLK_SPACE, KMOD_NONE},
        {SDLK_1, KMOD_LSHIFT},
        {SDLK_KP_8, KMOD_NONE},
        {SDLK_RETURN, KMOD_LSHIFT},
        {SDLK_UP, KMOD_LCTRL},
        {SDLK_TAB, KMOD_LCTRL},
        {SDLK_F1, KMOD_LCTRL | KMOD_LALT},
        {SDLK_F1, KMOD_LGUI},
        {SDLK_d, KMOD_LALT | KMOD_LSHIFT},
        {SDLK_d, KMOD_RALT},
        {SDLK_d, KMOD_LALT | KMOD_MODE},
        {SDLK_d, KMOD_LCTRL},
        {SDLK_F13, KMOD_NONE},
        {0xE8, KMOD_LALT},
        {SDLK_LSHIFT, KMOD_LSHIFT},
        {SDLK_F11, KMOD_NONE},
        {SDLK_F12, KMOD_NONE},
        {SDLK_RETURN, KMOD_LALT},
    };
    for (const auto& [sym, mod] : outside) {
        EXPECT_FALSE(gfx::map_key_down(sym, mod).has_value()) << "key " << sym << " with modifiers " << mod;
    }
}

TEST(KeyText, PrintableAsciiTypesOneKeystrokePerCharacter) {
    Codes got;
    for (const Keystroke k : gfx::map_text(" Az09~-.")) got.push_back(code(k));
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    // Space and ~ are the two ends of printable ASCII.
    EXPECT_EQ(got, (Codes{{' ', 0}, {'A', 0}, {'z', 0}, {'0', 0}, {'9', 0}, {'~', 0}, {'-', 0}, {'.', 0}}));
}

TEST(KeyText, NonAsciiAndControlCharactersAreDropped) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.text("\xC3\xA8", keys);  // è
    // The literal is split because b is a hex digit and would be read as part of the \xAC escape.
    // All three bytes of the euro sign go, and the letters on both sides stay.
    t.text(
        "a\xE2\x82\xAC"
        "b",
        keys);  // a€b
    // Tab, Enter and Ctrl+Backspace already type these characters through key_down, so taking them
    // from text too would type them twice.
    t.text("\t\r\x7F", keys);
    EXPECT_EQ(drain(keys), (Codes{{'a', 0}, {'b', 0}}));
}

TEST(KeyTranslator, AltLetterDropsTheTextThatComesWithIt) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.key_down(SDLK_d, KMOD_LALT, KeyRepeat::kNone, keys);
    t.text("d", keys);
    EXPECT_EQ(drain(keys), (Codes{{0, 32}}));

    // The drop lasts no longer than the next press, so the same letter without Alt types again.
    t.key_down(SDLK_d, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("d", keys);
    EXPECT_EQ(drain(keys), (Codes{{'d', 0}})) << "a plain D afterwards still types";
}

// Left Alt silences text even where the table has no keystroke, as for Alt+Shift+D and Alt+comma.
// AltGr arrives as the right Alt, with or without Ctrl, and its text must pass: only the two @
// remain.
TEST(KeyTranslator, KeysWithTheLeftAltTypeNothingButAltGrTypes) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.key_down(SDLK_d, KMOD_LALT | KMOD_LSHIFT, KeyRepeat::kNone, keys);
    t.text("D", keys);
    t.key_down(SDLK_COMMA, KMOD_LALT, KeyRepeat::kNone, keys);
    t.text(",", keys);
    t.key_down(SDLK_q, KMOD_RALT, KeyRepeat::kNone, keys);
    t.text("@", keys);
    t.key_down(SDLK_q, KMOD_LCTRL | KMOD_RALT, KeyRepeat::kNone, keys);
    t.text("@", keys);
    EXPECT_EQ(drain(keys), (Codes{{'@', 0}, {'@', 0}}));
}

// Text may fail to follow an Alt key, so a pending drop has to end at the next key_down; otherwise
// the plain 1 would vanish.
TEST(KeyTranslator, AltLetterWithoutTextDoesNotSwallowTheNextKey) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.key_down(SDLK_1, KMOD_LALT, KeyRepeat::kNone, keys);
    t.key_down(SDLK_1, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("1", keys);
    EXPECT_EQ(drain(keys), (Codes{{0, 120}, {'1', 0}}));
}

// A printable key types through its text and Down through key_down, yet both land in one vector in
// the order pressed. The held Alt+A gives its scan code 30 and still loses its text.
TEST(KeyTranslator, WantedRepeatsCountAsFreshPressesInOrderWithText) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.key_down(SDLK_x, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("x", keys);
    t.key_down(SDLK_x, KMOD_NONE, KeyRepeat::kWanted, keys);
    t.text("x", keys);
    t.key_down(SDLK_DOWN, KMOD_NONE, KeyRepeat::kNone, keys);
    t.key_down(SDLK_DOWN, KMOD_NONE, KeyRepeat::kWanted, keys);
    t.key_down(SDLK_a, KMOD_LALT, KeyRepeat::kWanted, keys);
    t.text("a", keys);
    EXPECT_EQ(drain(keys), (Codes{{'x', 0}, {'x', 0}, {0, 80}, {0, 80}, {0, 30}}));
}

// A repeat the program does not want types nothing, its text neither; the keys after it, with or
// without text of their own, type as ever.
TEST(KeyTranslator, UnwantedRepeatsAreDroppedWithTheirText) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.key_down(SDLK_1, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("1", keys);
    t.key_down(SDLK_1, KMOD_NONE, KeyRepeat::kUnwanted, keys);
    t.text("1", keys);
    // The text differs from the one before, so the drop cannot depend on which character was held.
    t.key_down(SDLK_1, KMOD_LSHIFT, KeyRepeat::kUnwanted, keys);
    t.text("!", keys);
    // Down brings no text, so the drop it leaves behind must not reach the 2 pressed next.
    t.key_down(SDLK_DOWN, KMOD_NONE, KeyRepeat::kUnwanted, keys);
    t.key_down(SDLK_2, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("2", keys);
    t.key_down(SDLK_DOWN, KMOD_NONE, KeyRepeat::kUnwanted, keys);
    t.key_down(SDLK_F1, KMOD_NONE, KeyRepeat::kNone, keys);
    t.key_down(SDLK_3, KMOD_NONE, KeyRepeat::kWanted, keys);
    t.text("3", keys);
    EXPECT_EQ(drain(keys), (Codes{{'1', 0}, {'2', 0}, {0, 59}, {'3', 0}}));
}

TEST(KeyTranslator, WindowKeysActOncePerPressAndTypeNothing) {
    struct WindowCase {
        SDL_Keycode sym;
        Uint16 mod;
        DesktopKey action;
    };
    const WindowCase cases[] = {
        {SDLK_RETURN, KMOD_LALT, DesktopKey::kToggleFullscreen},
        {SDLK_KP_ENTER, KMOD_LALT, DesktopKey::kToggleFullscreen},
        {SDLK_F11, KMOD_NONE, DesktopKey::kToggleFullscreen},
        {SDLK_F12, KMOD_NONE, DesktopKey::kScreenshot},
        {SDLK_F12, KMOD_LSHIFT, DesktopKey::kScreenshot},
        {SDLK_m, KMOD_NONE, DesktopKey::kToggleSound},
        {SDLK_m, KMOD_LSHIFT, DesktopKey::kToggleSound},
        {SDLK_m, KMOD_CAPS, DesktopKey::kToggleSound},
    };
    for (const WindowCase& c : cases) {
        // A fresh translator for each row, so nothing remembered from one key affects the next.
        KeyTranslator t;
        std::vector<Keystroke> keys;
        EXPECT_EQ(gfx::desktop_key(c.sym, c.mod), c.action) << "key " << c.sym;
        EXPECT_EQ(t.key_down(c.sym, c.mod, KeyRepeat::kNone, keys), c.action) << "key " << c.sym;
        // desktop_key looks only at the key and its modifiers; it is key_down that tells a press
        // from a repeat. A held F11 would otherwise flip fullscreen back and forth.
        EXPECT_EQ(t.key_down(c.sym, c.mod, KeyRepeat::kWanted, keys), DesktopKey::kNone) << "key " << c.sym << " held";
        EXPECT_EQ(t.key_down(c.sym, c.mod, KeyRepeat::kUnwanted, keys), DesktopKey::kNone)
            << "key " << c.sym << " held";
        EXPECT_TRUE(keys.empty()) << "key " << c.sym;
    }
    // Near misses: Enter needs the left Alt, and M acts with Shift or Caps Lock but not with Ctrl.
    EXPECT_EQ(gfx::desktop_key(SDLK_RETURN, KMOD_NONE), DesktopKey::kNone);
    EXPECT_EQ(gfx::desktop_key(SDLK_RETURN, KMOD_RALT), DesktopKey::kNone);
    EXPECT_EQ(gfx::desktop_key(SDLK_m, KMOD_LCTRL), DesktopKey::kNone);
}

// M's text, held or not, never reaches the program; the text of the keys after it, and of a key
// after F12, which brings none, does.
TEST(KeyTranslator, TheSoundKeysTextIsDroppedAndNothingElse) {
    KeyTranslator t;
    std::vector<Keystroke> keys;
    t.key_down(SDLK_m, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("m", keys);
    t.key_down(SDLK_m, KMOD_LSHIFT, KeyRepeat::kWanted, keys);
    t.text("M", keys);
    t.key_down(SDLK_x, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("x", keys);
    // F12 acts on the window but brings no text, so unlike M it must not leave a drop waiting that
    // would swallow the y.
    t.key_down(SDLK_F12, KMOD_NONE, KeyRepeat::kNone, keys);
    t.key_down(SDLK_y, KMOD_NONE, KeyRepeat::kNone, keys);
    t.text("y", keys);
    // With the left Alt, M is an ordinary Alt letter: it types scan code 50 and does not touch the
    // sound.
    t.key_down(SDLK_m, KMOD_LALT, KeyRepeat::kNone, keys);
    t.text("m", keys);
    EXPECT_EQ(drain(keys), (Codes{{'x', 0}, {'y', 0}, {0, 50}}));
}

}  // namespace

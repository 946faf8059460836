#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/key_queue.h"

// The screens that wait for keys, as the soak tells them apart; kOurs is a screen of ours over
// the menu (the exploration, the quiz).
enum class Screen { kTitle, kMenu, kEntry, kOurs };

// Random keystrokes for the soak, drawn from every keystroke code of the key tables (each plain
// character 1-255 and each extended key of keys/tasti.h) and weighted by the screen that waits:
// the title mostly gets the space bar; the menu mostly its commands, I often and F seldom; the
// data entry mostly whole fields (a value's text, Enter, then S or N) with values of every kind:
// whole, decimal, negative, zero, tiny, huge, past the floats, malformed and overlong. Zero and
// tiny values are rare in the two frequency fields, whose small values make figures of millions
// of passes. A screen of ours gets mostly the keys its answers and moves take, and Esc often
// enough to be left. The same seed gives the same keys for the same screens.
class RandomKeys {
public:
    explicit RandomKeys(std::uint64_t seed);

    // `leave_case`: the current case draws slowly, so the menu picks a command that changes it.
    gfx::Keystroke next(Screen screen, bool leave_case);

private:
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    char pick(const std::string& choices) { return choices[below(choices.size())]; }
    std::string digits(std::size_t n, bool nonzero_first);
    gfx::Keystroke any();
    gfx::Keystroke menu(bool leave_case);
    gfx::Keystroke entry();
    std::string value_text(bool frequency);
    void plan_field();

    std::mt19937_64 rng_;
    std::vector<gfx::Keystroke> codes_;
    Screen last_screen_ = Screen::kTitle;
    // The keys left of the field being typed, and whether its last key makes the entry go on to
    // the next of its six fields (as far as the random keys between let it).
    std::deque<gfx::Keystroke> plan_;
    bool plan_accepted_ = false;
    int field_ = 0;
};

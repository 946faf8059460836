/*
 * Chooses each keystroke from the screen that waits. Title, menu and our own screens get single
 * independent draws, while the data entry works through `plan_`, a queue holding one whole field,
 * refilled when it runs empty. Every choice draws from the one generator `rng_`, so adding,
 * dropping or reordering a draw changes all the keys that follow for a seed.
 */
#include "random_keys.h"

#include "keys/tasti.h"
#include "numbers/read_number.h"

namespace {

using namespace TASTI;

// The extended keys of the key tables, as runs of scan codes from first to last.
constexpr std::uint8_t kExtendedRuns[][2] = {
    {STAB, STAB}, {AQ, AP},    {AA, AL},    {AZ, AM},    {F1, F10},      {RITCR, PU}, {SIN, SIN}, {DES, DES},
    {FINE, DEL},  {SF1, SF10}, {CF1, CF10}, {AF1, AF10}, {CSIN, CRITCR}, {A1, A0},    {CPU, CPU},
};

struct Weighted {
    int weight;
    const char* keys;
};

// Per thousand menu keys; what is left is any code at all.
constexpr Weighted kMenu[] = {
    {350, "1234567"}, {210, "ABCDabcd"}, {80, "Pp"}, {80, "Ss"}, {60, "Ii"}, {1, "Ff"},
};

// The values index the rows of kShapes, so both must keep the same order. Each column there adds
// up to 1000, which is what ends the search in `value_text` inside the table.
enum Shape { kWhole, kDecimal, kZero, kTiny, kHuge, kMalformed, kOverlong, kScrambled };

// Per thousand fields: an amplitude or phase, and a frequency.
constexpr int kShapes[][2] = {
    {330, 530}, {220, 260}, {80, 10}, {30, 3}, {60, 60}, {70, 70}, {10, 10}, {200, 57},
};

gfx::Keystroke plain(char c) { return gfx::Keystroke{c, 0}; }

}  // namespace

RandomKeys::RandomKeys(std::uint64_t seed) : rng_(seed) {
    // Starts at 1 because a zero character marks an extended key, whose code is in the scan field.
    for (int c = 1; c < 256; ++c) codes_.push_back(plain(static_cast<char>(c)));
    for (const auto& run : kExtendedRuns) {
        for (int s = run[0]; s <= run[1]; ++s) codes_.push_back(gfx::Keystroke{0, static_cast<char>(s)});
    }
}

gfx::Keystroke RandomKeys::next(Screen screen, bool leave_case) {
    // A fresh entry starts at its first field, so whatever was left of an earlier plan is dropped.
    if (screen == Screen::kEntry && last_screen_ != Screen::kEntry) {
        plan_.clear();
        field_ = 0;
    }
    last_screen_ = screen;
    switch (screen) {
        case Screen::kTitle: return chance(40) ? plain(' ') : any();
        case Screen::kMenu: return menu(leave_case);
        case Screen::kEntry: return entry();
        case Screen::kOurs:
            if (chance(10)) return plain(static_cast<char>(ESC));
            return chance(50) ? plain(pick("1234567ABCDabcd \r[]{}+-Gg")) : any();
    }
    return any();
}

gfx::Keystroke RandomKeys::any() { return codes_[below(codes_.size())]; }

gfx::Keystroke RandomKeys::menu(bool leave_case) {
    // A new preset or a new user case; a phase, the overlay switch or S would draw it again.
    if (leave_case) return plain(chance(85) ? pick("1234567") : pick("Ii"));
    // A roll of 600 passes the digits (250 left) and the letters A to D (40 left) and falls within
    // the 80 of P. The weights add up to 781, so 219 rolls in a thousand reach `any`.
    int roll = static_cast<int>(below(1000));
    for (const Weighted& w : kMenu) {
        if (roll < w.weight) return plain(pick(w.keys));
        roll -= w.weight;
    }
    return any();
}

gfx::Keystroke RandomKeys::entry() {
    // The stray key goes in between; the plan is not touched and carries on with the next call.
    if (chance(4)) return any();
    if (plan_.empty()) plan_field();
    const gfx::Keystroke k = plan_.front();
    plan_.pop_front();
    if (plan_.empty() && plan_accepted_) ++field_;
    return k;
}

std::string RandomKeys::digits(std::size_t n, bool nonzero_first) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += pick(i == 0 && nonzero_first ? "123456789" : "0123456789");
    return s;
}

std::string RandomKeys::value_text(bool frequency) {
    // For a frequency, a roll of 795 less 530 and 260 leaves 5, under the 10 of kZero. For an
    // amplitude or phase the same roll ends at kOverlong.
    int roll = static_cast<int>(below(1000));
    int shape = 0;
    while (roll >= kShapes[shape][frequency]) roll -= kShapes[shape++][frequency];
    const std::string sign = chance(30) ? "-" : "";
    switch (shape) {
        case kWhole: return sign + digits(1 + below(3), true);
        case kDecimal:
            // A frequency gets a nonzero digit before the point and so is at least 1 in size; the
            // others may begin with the point itself.
            return sign + (frequency ? digits(1 + below(2), true) : digits(below(3), false)) + "." +
                   digits(1 + below(4), false);
        case kZero: {
            const char* zeros[] = {"0", ".", "0.", "000", "0.000"};
            return sign + zeros[below(std::size(zeros))];
        }
        // From 5 to 45 zeros follow the point; with 45 the value is below the smallest float.
        case kTiny: return sign + "." + std::string(5 + below(41), '0') + digits(1 + below(3), true);
        case kHuge: return sign + digits(19 + below(27), true);  // past the floats from 40 digits
        case kMalformed: {
            const char* malformed[] = {"", "-", "--1", "1-2", "1.2.3", "..", "-.-", "3..", ".-5"};
            return malformed[below(std::size(malformed))];
        }
        // Cut at 255 characters, 250 to 254 zeros still leave the 7 in the text, while 255 or more
        // leave only zeros.
        case kOverlong: return std::string(250 + below(20), '0') + "7";  // past the field's 255 characters
        default: {
            std::string s;
            for (std::size_t n = 1 + below(8); n > 0; --n) s += pick("0123456789-.");
            return s;
        }
    }
}

void RandomKeys::plan_field() {
    // The fields are amplitude, phase and frequency of X, then of Y.
    const std::string text = value_text(field_ % 3 == 2);
    for (char c : text) plan_.push_back(plain(c));
    plan_.push_back(plain(static_cast<char>(RET)));
    const bool yes = chance(80);
    plan_.push_back(plain(yes ? pick("Ss") : pick("Nn")));
    // After a refusal or a text that does not read as a number, `field_` stays, so the next plan
    // is for the same field. The text is cut as the field cuts it, or an overlong one would be
    // judged by characters that never arrive.
    plan_accepted_ = yes && read_number(text.substr(0, 255)).has_value();
}

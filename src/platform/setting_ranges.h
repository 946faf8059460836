#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "sound/tone.h"

namespace gfx {

// The numbers a setting takes: from `min` to `max`, both included, and only whole ones when
// `whole`. Every place a setting can be given (the command line, the page's address) checks it
// and words its refusal through the same range, so that the bounds are written once.
struct NumberRange {
    // Whole numbers, so that messages and the help write them as they are.
    int min;
    int max;
    bool whole;
    // What the number counts, when the messages name it ("hertz").
    std::string_view unit;

    // False for a number that is not a number.
    bool holds(double value) const { return value >= min && value <= max && (!whole || std::floor(value) == value); }
    // "from 1 to 16"
    std::string bounds() const { return "from " + std::to_string(min) + " to " + std::to_string(max); }
    // What a refusal asks for: "a whole number from 1 to 16", "a number of hertz from 20 to 20000".
    std::string wanted() const {
        std::string text = whole ? "a whole number" : "a number";
        if (!unit.empty()) text += " of " + std::string(unit);
        return text + " " + bounds();
    }
};

// The window's size in whole multiples of the screen.
inline constexpr NumberRange kScaleRange{1, 16, true, ""};
// The pace of a drawing, a multiple of the default; 0 is unpaced.
inline constexpr NumberRange kSpeedRange{0, 1000, false, ""};
// The pitch at which an angular frequency of 1 sounds.
inline constexpr NumberRange kPitchRange{static_cast<int>(sound::kMinPitchHz), static_cast<int>(sound::kMaxPitchHz),
                                         false, "hertz"};
// How many of the menu's 28 cases a worksheet shows, and the seed that shuffles them.
inline constexpr NumberRange kCountRange{1, 28, true, ""};
inline constexpr NumberRange kSeedRange{0, 2147483647, true, ""};
static_assert(kPitchRange.min == sound::kMinPitchHz && kPitchRange.max == sound::kMaxPitchHz,
              "the pitch's bounds are whole hertz");

}  // namespace gfx

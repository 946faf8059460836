#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "sound/tone.h"

namespace gfx {

// The numbers a setting takes: from `min` to `max`, both included, and only whole ones when
// `whole`. Every place a setting can be given (the command line, the page's address) reads it,
// checks it and words its refusal through the same range, so that a number means the same
// wherever it is given and the bounds are written once.
struct NumberRange {
    // Whole numbers, so that messages and the help write them as they are.
    int min;
    int max;
    bool whole;
    // What the number counts, when the messages name it ("hertz").
    std::string_view unit;

    // False for a number that is not a number.
    bool holds(double value) const { return value >= min && value <= max && (!whole || std::floor(value) == value); }
    // The number `text` writes, when the range holds it: an optional minus, then digits, with one
    // point among or after them and an exponent (1e3, 2.5E-1) unless the range is whole; nothing
    // else before or after.
    std::optional<double> read(std::string_view text) const {
        std::size_t at = text.starts_with('-') ? 1 : 0;
        const auto digits = [&text, &at] {
            const std::size_t from = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            return at - from;
        };
        std::size_t mantissa = digits();
        if (!whole && at < text.size() && text[at] == '.') {
            ++at;
            mantissa += digits();
        }
        if (mantissa == 0) return std::nullopt;
        if (!whole && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
            if (digits() == 0) return std::nullopt;
        }
        if (at != text.size()) return std::nullopt;
        // Read in the C locale's way whatever the process's: the point is the decimal point.
        const std::string copy(text);
        const double value = std::strtod(copy.c_str(), nullptr);
        return holds(value) ? std::optional(value) : std::nullopt;
    }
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

// read_number against an exact oracle: a text is a number by the grammar of read_number.h, and its
// value is the float nearest to the exact decimal, ties to the even float, or nothing when that
// rounding passes the largest float.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "decimal.h"
#include "numbers/read_number.h"

namespace {

struct Parsed {
    bool negative = false;
    Decimal magnitude;
};

bool digit(char c) { return c >= '0' && c <= '9'; }

// The grammar, written apart from the reader: "-"? digits* ("." digits*)?, not empty after "-".
bool parse(const std::string& text, Parsed& out) {
    std::size_t i = 0;
    out.negative = !text.empty() && text[0] == '-';
    if (out.negative) ++i;
    const std::size_t whole_start = i;
    while (i < text.size() && digit(text[i])) ++i;
    const std::size_t whole_end = i;
    std::size_t fraction_start = i;
    if (i < text.size() && text[i] == '.') {
        fraction_start = ++i;
        while (i < text.size() && digit(text[i])) ++i;
    }
    if (i != text.size() || i == whole_start) return false;
    const std::string_view all = text;
    out.magnitude = decimal_of_digits(all.substr(whole_start, whole_end - whole_start),
                                      all.substr(fraction_start, i - fraction_start));
    return true;
}

bool even(float f) { return (std::bit_cast<std::uint32_t>(f) & 1u) == 0; }

// Half way from the largest float to 2^128: a magnitude from here on rounds past the floats.
double overflow_threshold() { return static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103); }

[[noreturn]] void fault(const std::string& text, const char* what) {
    std::fprintf(stderr, "oracle: read_number(\"%s\"): %s\n", text.c_str(), what);
    std::abort();
}

void check_value(const std::string& text, const Parsed& p, float value) {
    if (std::signbit(value) != p.negative) fault(text, "wrong sign");
    const float a = std::fabs(value);
    if (!std::isfinite(a)) fault(text, "not finite");
    // The rounding interval of a: half way to each neighbour, the ends belonging to an even a.
    const double upper =
        a == FLT_MAX ? overflow_threshold() : (static_cast<double>(a) + std::nextafter(a, INFINITY)) / 2;
    const int above_upper = compare(p.magnitude, exact_decimal(upper));
    if (above_upper > 0 || (above_upper == 0 && !even(a))) fault(text, "value too small");
    if (a == 0) return;
    const double lower = (static_cast<double>(a) + std::nextafter(a, 0.0f)) / 2;
    const int below_lower = compare(p.magnitude, exact_decimal(lower));
    if (below_lower < 0 || (below_lower == 0 && !even(a))) fault(text, "value too large");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<SINGLE> value = read_number(text);
    Parsed p;
    if (!parse(text, p)) {
        if (value) fault(text, "a text that is not a number has a value");
        return 0;
    }
    if (value) {
        check_value(text, p, *value);
    } else if (compare(p.magnitude, exact_decimal(overflow_threshold())) < 0) {
        fault(text, "a number within the floats has no value");
    }
    return 0;
}

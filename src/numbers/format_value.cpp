#include "numbers/format_value.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

constexpr std::size_t kFieldWidth = 8;
constexpr std::size_t kDecimals = 3;
constexpr std::size_t kSignificantDigits = 18;
// An integer part of 19 digits or more (10^18 and up) keeps 18 significant digits; one of 37 or
// more (10^36 and up) takes the exponent form.
constexpr std::size_t kLargeDigits = 19;
constexpr std::size_t kExponentDigits = 37;
// Every float is a multiple of 2^-149, so this many decimals give its exact value.
constexpr int kExactDecimals = 149;

// Adds one unit in the last place of a string of decimal digits; a carry out of the first
// digit makes the string one digit longer.
void increment_last_digit(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The first `n` digits of `digits`, rounded by the digit after them: 5 or more goes up, which
// sends exact halves away from zero.
std::string round_digits(const std::string& digits, std::size_t n) {
    std::string head = digits.substr(0, n);
    if (n < digits.size() && digits[n] >= '5') increment_last_digit(head);
    return head;
}

std::string format_magnitude(double a, bool negative) {
    // At most 39 integer digits, the point and the decimals.
    char buf[40 + 1 + kExactDecimals + 1];
    std::snprintf(buf, sizeof buf, "%.*f", kExactDecimals, a);
    const std::string exact = buf;

    const std::size_t point = exact.find('.');
    const std::string whole = exact.substr(0, point);
    if (whole.size() < kLargeDigits) {
        std::string digits = round_digits(whole + exact.substr(point + 1), point + kDecimals);
        const std::size_t whole_digits = digits.size() - kDecimals;
        std::string text = negative ? "-" : "";
        text.append(digits, 0, whole_digits).append(".").append(digits, whole_digits);
        return text;
    }
    std::string digits = round_digits(whole, kSignificantDigits);
    const std::size_t exponent = digits.size() - 1 + whole.size() - kSignificantDigits;
    if (whole.size() < kExponentDigits) {
        digits.resize(exponent + 1, '0');
        std::string text = negative ? "-" : "";
        return text.append(digits).append(".000");
    }
    char exponent_text[8];
    std::snprintf(exponent_text, sizeof exponent_text, "%04zu", exponent);
    std::string text = negative ? "-" : " ";
    return text.append(digits, 0, 1)
        .append(".")
        .append(digits, 1, kSignificantDigits - 1)
        .append("E+")
        .append(exponent_text);
}

}  // namespace

std::string format_value(SINGLE v) {
    const bool negative = std::signbit(v);
    std::string text;
    if (std::isnan(v))
        text = negative ? "-nan" : "nan";
    else if (std::isinf(v))
        text = negative ? "-inf" : "inf";
    else
        text = format_magnitude(std::fabs(static_cast<double>(v)), negative);
    if (text.size() < kFieldWidth) text.insert(0, kFieldWidth - text.size(), ' ');
    return text;
}

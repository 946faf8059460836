/*
 * Turns doubles and digit strings into exact decimals by schoolbook arithmetic on character
 * strings, so no value is ever rounded. The parts pass through one normalising step that strips
 * outer zeros, and comparison relies on that form.
 */
#include "decimal.h"

#include <cmath>
#include <cstdint>

namespace {

// digits := digits * factor, for a small factor.
void multiply(std::string& digits, int factor) {
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int d = (*it - '0') * factor + carry;
        *it = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    // The last carry may hold several digits, so they go in front one by one, lowest first.
    for (; carry > 0; carry /= 10) digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
}

}  // namespace

Decimal decimal_of_digits(std::string_view whole, std::string_view fraction) {
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    return Decimal{std::string(whole), std::string(fraction)};
}

Decimal exact_decimal(double magnitude) {
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    // magnitude = m * 2^exponent with a whole m below 2^53.
    const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    exponent -= 53;
    std::string digits = std::to_string(m);
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i) multiply(digits, 2);
        return decimal_of_digits(digits, "");
    }
    // m / 2^k = m * 5^k / 10^k.
    const auto k = static_cast<std::size_t>(-exponent);
    for (std::size_t i = 0; i < k; ++i) multiply(digits, 5);
    // At least one digit must stand before the point: 0.5 gives k = 53 and 53 digits, so one zero
    // goes in front, leaving whole "" and fraction "5" once stripped.
    if (digits.size() <= k) digits.insert(0, k + 1 - digits.size(), '0');
    const std::string_view all = digits;
    return decimal_of_digits(all.substr(0, all.size() - k), all.substr(all.size() - k));
}

int compare(const Decimal& a, const Decimal& b) {
    // Without leading zeros, the longer integer part is the larger.
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0) return c;
    // Fractions align at the point, so text order is numeric order: "45" is below "5".
    return a.fraction.compare(b.fraction);
}

void increment_digits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Only nines, or an empty string, get here: "99" has become "00" and ends as "100".
    digits.insert(digits.begin(), '1');
}

// format_value against a reference built from the float's exact decimal expansion, for every
// bit pattern: NaN and infinity by name, below 10^18 three decimals, below 10^36 eighteen
// significant digits and zeros, beyond that the exponent form; halves always away from zero.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "decimal.h"
#include "numbers/format_value.h"

namespace {

constexpr std::size_t kField = 8;
constexpr std::size_t kSignificant = 18;

// The first `n` digits of `digits` (padded with zeros), rounded by the next one.
std::string round_to(const std::string& digits, std::size_t n) {
    std::string head = digits.substr(0, n);
    head.resize(n, '0');
    if (n < digits.size() && digits[n] >= '5') increment_digits(head);
    return head;
}

std::string magnitude_text(const Decimal& d, const char* sign_of_exponent_form) {
    if (d.whole.size() < kSignificant + 1) {
        const std::string whole = d.whole.empty() ? "0" : d.whole;
        const std::string digits = round_to(whole + d.fraction, whole.size() + 3);
        return digits.substr(0, digits.size() - 3) + "." + digits.substr(digits.size() - 3);
    }
    const std::string head = round_to(d.whole, kSignificant);
    // A carry out of the first digit adds one to the exponent.
    const std::size_t exponent = d.whole.size() - 1 + (head.size() - kSignificant);
    if (d.whole.size() < 37) return head + std::string(exponent + 1 - head.size(), '0') + ".000";
    char tail[8];
    std::snprintf(tail, sizeof tail, "E+%04zu", exponent);
    return sign_of_exponent_form + head.substr(0, 1) + "." + head.substr(1, kSignificant - 1) + tail;
}

std::string reference(float v) {
    const bool negative = std::signbit(v);
    std::string text;
    if (std::isnan(v)) {
        text = negative ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        text = negative ? "-inf" : "inf";
    } else {
        const Decimal d = exact_decimal(std::fabs(static_cast<double>(v)));
        const bool exponent_form = d.whole.size() >= 37;
        text = magnitude_text(d, negative ? "-" : " ");
        if (negative && !exponent_form) text.insert(0, "-");
    }
    if (text.size() < kField) text.insert(0, kField - text.size(), ' ');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != sizeof(float)) return -1;
    float v;
    std::memcpy(&v, data, sizeof v);
    const std::string got = format_value(v);
    const std::string want = reference(v);
    if (got != want) {
        std::fprintf(stderr, "oracle: format_value(%a) = \"%s\", expected \"%s\"\n", static_cast<double>(v),
                     got.c_str(), want.c_str());
        std::abort();
    }
    return 0;
}

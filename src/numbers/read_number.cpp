#include "numbers/read_number.h"

#include <cmath>
#include <cstdlib>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<SINGLE> read_number(const std::string& APP) {
    std::size_t i = !APP.empty() && APP[0] == '-' ? 1 : 0;
    const std::size_t start = i;
    while (i < APP.size() && is_digit(APP[i])) ++i;
    const std::string whole = APP.substr(start, i - start);
    std::string decimals;
    if (i < APP.size() && APP[i] == '.') {
        const std::size_t after = ++i;
        while (i < APP.size() && is_digit(APP[i])) ++i;
        decimals = APP.substr(after, i - after);
    }
    if (i == start || i != APP.size()) return std::nullopt;

    // strtof rounds correctly; the rebuilt text always has a digit before the full stop, which
    // it needs for "." and "-.". The program keeps the C locale, so the full stop is the point.
    const std::string text = APP.substr(0, start) + (whole.empty() ? "0" : whole) + "." + decimals;
    const SINGLE VALORE = std::strtof(text.c_str(), nullptr);
    if (std::isinf(VALORE)) return std::nullopt;
    return VALORE;
}

/*
 * Turns text into ratios and phases, and both back into labels. The parsers give nullopt for text
 * outside their grammar or range. A multiple of pi stays a fraction of integers until pi_phase, so
 * its label can be reduced and its menu key found by exact comparison. Any other number except
 * zero is held only as radians, with a formatted label and no menu key.
 */
#include "sheets/labels.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>

#include "numbers/format_value.h"
#include "screens/dismenu.h"

namespace sheets {

namespace {

// Succeeds only if the whole text is one int: from_chars reports overflow through ec, and ptr
// short of the end means leftovers. It accepts a leading minus, so callers must check sign or
// range. A false result can still have changed out: "3x" leaves 3 in it.
bool whole(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

// A number in decimal notation with no sign of its own: "0.3", ".5", "2.", "1e-3". Read by
// strtod, whose C locale is the program's, since the page's library has no from_chars of a double.
std::optional<double> decimal(std::string_view text) {
    // The first character shuts out blanks, signs, "inf" and "nan", which strtod would take; the
    // character set shuts out hexadecimal such as "0x10".
    if (text.empty() || (text[0] != '.' && (text[0] < '0' || text[0] > '9')) ||
        text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string whole_text(text);
    char* end = nullptr;
    const double value = std::strtod(whole_text.c_str(), &end);
    // Refuses a partly read text such as "1e", and "1e999", which overflows to infinity.
    if (end != whole_text.c_str() + whole_text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "-Pi/4", "3Pi/8", "Pi", "0" for numerator/denominator of pi, in lowest terms.
std::string pi_label(int numerator, int denominator) {
    if (numerator == 0) return "0";
    // gcd is never negative, so the sign stays on the numerator: -6/8 has divisor 2 and becomes
    // "-3Pi/4".
    const int divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    std::string text = numerator < 0 ? "-" : "";
    if (std::abs(numerator) != 1) text += std::to_string(std::abs(numerator));
    text += "Pi";
    if (denominator != 1) text += "/" + std::to_string(denominator);
    return text;
}

std::optional<char> menu_key_of(int numerator, int denominator) {
    for (const MenuPhase& p : kMenuPhases) {
        // Cross-multiplying compares fractions without reducing them: 2/8 equals 1/4 because 2*4
        // == 1*8. The products are long long, as two ints can overflow an int.
        if (static_cast<long long>(numerator) * p.pi_denominator ==
            static_cast<long long>(p.pi_numerator) * denominator)
            return p.key;
    }
    return std::nullopt;
}

Phase pi_phase(int numerator, int denominator) {
    return {std::numbers::pi * numerator / denominator, pi_label(numerator, denominator),
            menu_key_of(numerator, denominator)};
}

bool starts_with_pi(std::string_view text) {
    return text.size() >= 2 && (text[0] == 'p' || text[0] == 'P') && (text[1] == 'i' || text[1] == 'I');
}

}  // namespace

std::optional<Ratio> parse_ratio(std::string_view text) {
    const std::size_t colon = text.find_first_of(":/");
    if (colon == std::string_view::npos) return std::nullopt;
    Ratio r;
    // The split is at the first separator, so in "1:2:3" the second half is "2:3", which whole
    // refuses.
    if (!whole(text.substr(0, colon), r.omega_x) || !whole(text.substr(colon + 1), r.omega_y)) return std::nullopt;
    if (r.omega_x < 1 || r.omega_x > kMaxOmega || r.omega_y < 1 || r.omega_y > kMaxOmega) return std::nullopt;
    return r;
}

std::string ratio_label(Ratio ratio) {
    // Only the label is reduced: 6:4 reads "3/2", while figure_of still passes on 6 and 4.
    const int divisor = std::gcd(ratio.omega_x, ratio.omega_y);
    const int x = ratio.omega_x / divisor;
    const int y = ratio.omega_y / divisor;
    return y == 1 ? std::to_string(x) : std::to_string(x) + "/" + std::to_string(y);
}

std::string ratio_text(Ratio ratio) { return "Omega1/Omega2 = " + ratio_label(ratio); }

std::optional<Phase> parse_phase(std::string_view text) {
    std::string_view rest = text;
    int sign = 1;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        sign = rest[0] == '-' ? -1 : 1;
        rest.remove_prefix(1);
    }
    // The one sign allowed is already gone, so "--1" ends here.
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) return std::nullopt;
    const std::size_t pi = [&] {
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (starts_with_pi(rest.substr(i))) return i;
        return std::string_view::npos;
    }();
    if (pi != std::string_view::npos) {
        std::string_view count = rest.substr(0, pi);
        if (!count.empty() && count.back() == '*') count.remove_suffix(1);
        int numerator = 1;
        if (!count.empty() && (!whole(count, numerator) || count[0] == '+' || count[0] == '-')) return std::nullopt;
        std::string_view after = rest.substr(pi + 2);
        int denominator = 1;
        if (!after.empty()) {
            // whole runs before after[1] is read, which proves that a character follows the slash.
            // The sign test is still needed, since whole would accept the minus in "pi/-4".
            if (after[0] != '/' || !whole(after.substr(1), denominator) || after[1] == '+' || after[1] == '-')
                return std::nullopt;
        }
        // From -2 pi to 2 pi.
        if (denominator < 1 || numerator > 2 * denominator) return std::nullopt;
        return pi_phase(sign * numerator, denominator);
    }
    const std::optional<double> number = decimal(rest);
    if (!number) return std::nullopt;
    const double radians = *number * sign;
    if (std::fabs(radians) > 2 * std::numbers::pi) return std::nullopt;
    // Zero goes through pi_phase so that "0.0" and "-0" get the same label and menu lookup as
    // "0pi".
    if (radians == 0) return pi_phase(0, 1);
    std::string label = format_value(static_cast<SINGLE>(radians));
    label.erase(0, label.find_first_not_of(' '));
    // A typed number gets no menu key however close it comes: "0.785" is not taken for Pi/4.
    return Phase{radians, label, std::nullopt};
}

Phase menu_phase(char key) {
    for (const MenuPhase& p : kMenuPhases)
        if (p.key == key) return pi_phase(p.pi_numerator, p.pi_denominator);
    // A key that is not in the menu gives phase 0.
    return pi_phase(0, 1);
}

std::string phase_text(const Phase& phase) {
    return phase.menu_key ? std::string(1, *phase.menu_key) + " = " + phase.label : phase.label;
}

curves::ClosedFigure figure_of(Ratio ratio, const Phase& phase) {
    return {ratio.omega_x, ratio.omega_y, phase.radians};
}

}  // namespace sheets

#include "web/fragment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "keys/nomi.h"
#include "platform/setting_ranges.h"

namespace gfx {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; a '%' not followed by two hex digits is a fault.
std::optional<std::string> percent_decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// A plain decimal number: digits with at most one point, nothing before or after.
std::optional<double> decimal(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The shortest plain decimal, as decimal() reads them, that reads back as `value`.
std::string shortest(double value) {
    char text[48];
    for (int digits = 0; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace

std::string fragment_of(std::string_view keys, double speed, bool sound) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out = "keys=";
    for (const char c : keys) {
        const auto u = static_cast<unsigned char>(c);
        // What an address keeps as it is; the rest, '%' and '&' among it, escaped.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~!$'()*+,;:@/?").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    if (speed != PageOptions{}.speed) out += "&speed=" + shortest(speed);
    if (sound != PageOptions{}.sound) out += sound ? "&sound=1" : "&sound=0";
    return out;
}

std::optional<PageOptions> read_fragment(std::string_view fragment, std::string& error) {
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    PageOptions options;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        const std::optional<std::string> value =
            eq == std::string_view::npos ? std::nullopt : percent_decoded(part.substr(eq + 1));
        if (name != "keys" && name != "speed" && name != "sound" && name != "scale") {
            error = "unknown setting '" + std::string(name) +
                    "' in the address (keys=, speed=, sound= and scale= are known)";
            return std::nullopt;
        }
        if (!value) {
            error = std::string(name) + "= in the address needs a value with % only before two hex digits";
            return std::nullopt;
        }
        if (name == "speed") {
            const std::optional<double> speed = decimal(*value);
            if (!speed || !kSpeedRange.holds(*speed)) {
                error = "speed= in the address takes " + kSpeedRange.wanted();
                return std::nullopt;
            }
            options.speed = *speed;
            continue;
        }
        if (name == "scale") {
            if (*value != "fill" && *value != "whole") {
                error = "scale= in the address takes fill or whole";
                return std::nullopt;
            }
            options.scale = *value == "whole" ? kScaleWhole : kScaleFill;
            continue;
        }
        if (name == "sound") {
            if (*value != "0" && *value != "1") {
                error = "sound= in the address takes 0 or 1";
                return std::nullopt;
            }
            options.sound = *value == "1";
            continue;
        }
        std::string key_error;
        const auto codes = parse_key_script(*value, key_error);
        if (!codes) {
            error = "keys= in the address: " + key_error;
            return std::nullopt;
        }
        options.keys.clear();
        for (const ScriptItem& item : *codes) {
            options.keys.push_back({{static_cast<char>(item.key[0]), static_cast<char>(item.key[1])}, item.wait_s});
        }
    }
    return options;
}

}  // namespace gfx

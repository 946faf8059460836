/*
 * Translates both ways between the part of the page's address after the '#' and the settings it
 * carries. read_fragment cuts the text at each '&', decodes the value and checks it by its
 * setting's own rule, stopping at the first fault. The two fragment_of write the form it reads,
 * one from a key script and the other from an exploration state, and share settings_of for the
 * rest. Escaping and decoding must stay in step, or a link would open on something else than it
 * was made from.
 */
#include "web/fragment.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exploration/state_text.h"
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
        // With fewer than two characters after the '%', high is -1 and low is not looked up, so
        // nothing is read past the end and a trailing %4 is a fault.
        const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        // For %41 this is 4 * 16 + 1 = 65, the letter A.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The shortest plain decimal that reads back as `value`.
std::string shortest(double value) {
    char text[48];
    // Decimals are added until the text parses to the same double: 1.25 fails as 1 and as 1.2, and
    // stops at 1.25.
    for (int digits = 0; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// The pace and the sound, where they differ from the defaults.
std::string settings_of(double speed, bool sound) {
    std::string out;
    // The defaults are taken from PageOptions itself, so a setting left out is the one
    // read_fragment assumes.
    if (speed != PageOptions{}.speed) out += "&speed=" + shortest(speed);
    if (sound != PageOptions{}.sound) out += sound ? "&sound=1" : "&sound=0";
    return out;
}

}  // namespace

std::string fragment_of(std::string_view keys, double speed, bool sound) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out = "keys=";
    for (const char c : keys) {
        // Unsigned, so that a byte above 127 gives table indexes from 0 to 15: 0xE9 becomes %E9.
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
    return out + settings_of(speed, sound);
}

// The state's text needs no escape: digits, '.', '-', ':' and ','.
std::string fragment_of(const ExplorationState& state, double speed, bool sound) {
    return "esplora=" + state_text(state) + settings_of(speed, sound);
}

std::optional<PageOptions> read_fragment(std::string_view fragment, FragmentFault& fault) {
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    PageOptions options;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        // The cut comes before the decoding, so an escaped %26 stays inside its value. Without an
        // '&', amp is npos and the part is all that is left.
        const std::string_view part = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        const std::string name(part.substr(0, eq));
        // Empty both when there is no '=' and when an escape is broken. Only the first '=' splits,
        // so later ones belong to the value.
        const std::optional<std::string> value =
            eq == std::string_view::npos ? std::nullopt : percent_decoded(part.substr(eq + 1));
        // Fills in the fault and gives nullopt, so that each check below ends the reading with one
        // return.
        const auto refuse = [&](std::string line, bool too_many_keys = false) {
            fault = {name, too_many_keys, std::move(line)};
            return std::nullopt;
        };
        if (name != "keys" && name != "speed" && name != "sound" && name != "scale" && name != "esplora") {
            return refuse("unknown setting '" + name +
                          "' in the address (keys=, speed=, sound=, scale= and esplora= are known)");
        }
        // The bare word has no value, so it must be taken before the test for a missing one. An
        // esplora= with nothing after it goes to read_state_text instead.
        if (name == "esplora" && eq == std::string_view::npos) {
            options.explore = true;
            options.explore_state = {};
            continue;
        }
        if (!value) return refuse(name + "= in the address needs a value with % only before two hex digits");
        if (name == "speed") {
            // Read as the command line reads --speed.
            const std::optional<double> speed = kSpeedRange.read(*value);
            if (!speed) return refuse("speed= in the address takes " + kSpeedRange.wanted());
            options.speed = *speed;
        } else if (name == "scale") {
            if (*value != "fill" && *value != "whole") return refuse("scale= in the address takes fill or whole");
            options.scale = *value == "whole" ? kScaleWhole : kScaleFill;
        } else if (name == "sound") {
            if (*value != "0" && *value != "1") return refuse("sound= in the address takes 0 or 1");
            options.sound = *value == "1";
        } else if (name == "esplora") {
            std::string state_error;
            const std::optional<ExplorationState> state = read_state_text(*value, state_error);
            if (!state) return refuse("esplora= in the address: " + state_error);
            options.explore = true;
            options.explore_state = *state;
        } else {
            // A NUL is no keystroke: it is the 0 before an extended key's scan code.
            if (value->find('\0') != std::string::npos)
                return refuse("keys= in the address holds %00, which is no key");
            std::string key_error;
            const auto codes = parse_key_script(*value, key_error);
            if (!codes) return refuse("keys= in the address: " + key_error);
            // Waits are left out of the count: the limit is on keystrokes.
            const auto keys = static_cast<std::size_t>(
                std::count_if(codes->begin(), codes->end(), [](const ScriptItem& item) { return !item.is_wait(); }));
            if (keys > kLinkKeysMax) {
                return refuse("keys= in the address holds " + std::to_string(keys) + " keys, more than the " +
                                  std::to_string(kLinkKeysMax) + " a link may type",
                              true);
            }
            // A second keys= replaces the first instead of adding to it.
            options.keys.clear();
            for (const ScriptItem& item : *codes) {
                options.keys.push_back({{static_cast<char>(item.key[0]), static_cast<char>(item.key[1])}, item.wait_s});
            }
        }
    }
    return options;
}

}  // namespace gfx

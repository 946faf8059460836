#include "keys/nomi.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

using namespace TASTI;

constexpr CODTASTO plain(std::uint8_t c) { return CODTASTO{c, 0}; }
constexpr CODTASTO extended(std::uint8_t s) { return CODTASTO{NUL, s}; }

struct NamedKey {
    std::string_view name;
    CODTASTO code;
};

constexpr std::array kNamedKeys{
    NamedKey{"enter", plain(RET)},
    NamedKey{"esc", plain(ESC)},
    NamedKey{"bs", plain(BS)},
    NamedKey{"tab", plain(TAB)},
    NamedKey{"space", plain(SPACE)},
    NamedKey{"lt", plain('<')},
    NamedKey{"up", extended(SU)},
    NamedKey{"down", extended(GIU)},
    NamedKey{"left", extended(SIN)},
    NamedKey{"right", extended(DES)},
    NamedKey{"home", extended(RITCR)},
    NamedKey{"end", extended(FINE)},
    NamedKey{"pgup", extended(PU)},
    NamedKey{"pgdn", extended(PD)},
    NamedKey{"ins", extended(INS)},
    NamedKey{"del", extended(DEL)},
    NamedKey{"shift-tab", extended(STAB)},
    NamedKey{"ctrl-enter", plain(CRET)},
    NamedKey{"ctrl-bs", plain(CBS)},
    NamedKey{"ctrl-left", extended(CSIN)},
    NamedKey{"ctrl-right", extended(CDES)},
    NamedKey{"ctrl-home", extended(CRITCR)},
    NamedKey{"ctrl-end", extended(CFINE)},
    NamedKey{"ctrl-pgup", extended(CPU)},
    NamedKey{"ctrl-pgdn", extended(CPD)},
};

// Alt with a letter gives the scan code of the letter's key position.
constexpr std::string_view kAltRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::uint8_t kAltRowStart[] = {AQ, AA, AZ};

std::optional<CODTASTO> function_key(std::string_view name) {
    // f1-f10 with an optional modifier; each modifier has its own run of ten scan codes.
    constexpr std::pair<std::string_view, std::uint8_t> kForms[] = {
        {"shift-f", SF1}, {"ctrl-f", CF1}, {"alt-f", AF1}, {"f", F1}};
    for (const auto& [prefix, first] : kForms) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view number = name.substr(prefix.size());
        if (number.empty() || number.size() > 2 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int n = std::stoi(std::string(number));
        if (n < 1 || n > 10 || number[0] == '0') continue;
        return extended(static_cast<std::uint8_t>(first + n - 1));
    }
    return std::nullopt;
}

std::optional<CODTASTO> alt_key(std::string_view name) {
    if (name.size() != 5 || !name.starts_with("alt-")) return std::nullopt;
    const char c = name[4];
    if (c >= '1' && c <= '9') return extended(static_cast<std::uint8_t>(A1 + (c - '1')));
    if (c == '0') return extended(A0);
    for (std::size_t row = 0; row < std::size(kAltRows); ++row) {
        const std::size_t at = kAltRows[row].find(c);
        if (at != std::string_view::npos) return extended(static_cast<std::uint8_t>(kAltRowStart[row] + at));
    }
    return std::nullopt;
}

// Longer names are cut, so that a whole script typed by mistake between < and > stays readable.
constexpr std::size_t kShownNameChars = 40;

// The name as it can be shown on one line: control characters as \xNN, at most
// kShownNameChars of it, "..." marking a cut.
std::string visible(const std::string& name) {
    std::string out;
    for (const char ch : name.substr(0, kShownNameChars)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    if (name.size() > kShownNameChars) out += "...";
    return out;
}

std::optional<CODTASTO> named_key(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) return k.code;
    }
    if (auto k = function_key(name)) return k;
    return alt_key(name);
}

}  // namespace

std::optional<std::vector<CODTASTO>> parse_key_script(std::string_view script, std::string& error) {
    std::vector<CODTASTO> codes;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            codes.push_back(plain(static_cast<std::uint8_t>(script[i])));
            continue;
        }
        const std::size_t close = script.find('>', i + 1);
        if (close == std::string_view::npos) {
            error = "unclosed '<' at position " + std::to_string(i + 1) + " of the keys";
            return std::nullopt;
        }
        const std::string name(script.substr(i + 1, close - i - 1));
        const std::optional<CODTASTO> code = named_key(name);
        if (!code) {
            error = "unknown key name <" + visible(name) + ">";
            return std::nullopt;
        }
        codes.push_back(*code);
        i = close;
    }
    return codes;
}

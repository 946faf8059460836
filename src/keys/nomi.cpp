#include "keys/nomi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/diagnostic.h"
#include "platform/key_table.h"

namespace {

constexpr CODTASTO plain(std::uint8_t c) { return CODTASTO{c, 0}; }

constexpr std::string_view kWait = "wait ";
constexpr double kShortestWaitS = 0.001;
constexpr double kLongestWaitS = 3600;

// The seconds of a wait's time, "2s", "500ms", "1.5s": digits, a point and digits, a unit.
std::optional<double> wait_seconds(std::string_view time) {
    double unit = 1;
    if (time.ends_with("ms")) {
        unit = 0.001;
        time.remove_suffix(2);
    } else if (time.ends_with("s")) {
        time.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    const std::size_t point = time.find('.');
    const std::string_view whole = time.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view{} : time.substr(point + 1);
    const auto digits = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 7 || part.size() > 3 || !digits(whole) || !digits(part) ||
        (point != std::string_view::npos && part.empty())) {
        return std::nullopt;
    }
    double value = 0;
    for (const char c : whole) value = value * 10 + (c - '0');
    double scale = 1;
    for (const char c : part) value += (c - '0') * (scale /= 10);
    const double seconds = value * unit;
    if (seconds < kShortestWaitS - 1e-12 || seconds > kLongestWaitS) return std::nullopt;
    return seconds;
}

// A key's name in a script is the key table's, after the modifier held with it ("f1", "shift-f1",
// "alt-d", "ctrl-enter"), or one of the characters that stand for themselves elsewhere.
constexpr std::pair<std::string_view, gfx::KeyMod> kModifierNames[] = {{"shift-", gfx::KeyMod::kShift},
                                                                       {"ctrl-", gfx::KeyMod::kCtrl},
                                                                       {"alt-", gfx::KeyMod::kAlt},
                                                                       {"", gfx::KeyMod::kNone}};
constexpr std::pair<std::string_view, char> kCharacterNames[] = {{"space", ' '}, {"lt", '<'}};

// Longer names are cut, so that a whole script typed by mistake between < and > stays readable.
constexpr std::size_t kShownNameChars = 40;

// The name as it can be shown on one line: at most kShownNameChars of it, "..." marking a cut.
std::string visible(const std::string& name, std::size_t length) {
    return gfx::printable(name.substr(0, kShownNameChars)) + (length > kShownNameChars ? "..." : "");
}

// The bytes a UTF-8 character with this first byte takes, or 0 for a byte no character starts with.
std::size_t utf8_length(unsigned char first) {
    if (first >= 0xc2 && first <= 0xdf) return 2;
    if (first >= 0xe0 && first <= 0xef) return 3;
    if (first >= 0xf0 && first <= 0xf4) return 4;
    return 0;
}

std::optional<CODTASTO> named_key(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [character_name, c] : kCharacterNames) {
        if (name == character_name) return plain(static_cast<std::uint8_t>(c));
    }
    for (const auto& [prefix, mod] : kModifierNames) {
        if (!name.starts_with(prefix)) continue;
        if (const std::optional<gfx::Keystroke> k =
                gfx::keystroke_of(std::string_view(name).substr(prefix.size()), mod)) {
            return CODTASTO{static_cast<std::uint8_t>(k->ch), static_cast<std::uint8_t>(k->scan)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ScriptItem> KeyScriptReader::feed(char ch) {
    if (!error_.empty()) return std::nullopt;
    ++position_;
    const auto c = static_cast<unsigned char>(ch);
    if (!character_.empty() || c >= 0x80) return non_ascii(c);
    if (name_start_ == 0) {
        if (c != '<') return ScriptItem{plain(c)};
        name_start_ = position_;
        name_.clear();
        name_length_ = 0;
        return std::nullopt;
    }
    if (c != '>') {
        if (name_.size() <= kShownNameChars) name_ += ch;
        ++name_length_;
        return std::nullopt;
    }
    name_start_ = 0;
    return named_item();
}

std::optional<ScriptItem> KeyScriptReader::named_item() {
    // Longer than any key's name, a name cut short is no key's either.
    if (const std::optional<CODTASTO> code = named_key(name_)) return ScriptItem{*code};
    std::string lower = name_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.starts_with(kWait)) {
        if (const std::optional<double> seconds = wait_seconds(std::string_view(lower).substr(kWait.size()))) {
            return ScriptItem{TASTI::NULLO, *seconds};
        }
        error_ =
            "a wait lasts from 1ms to 3600s, as <wait 2s> or <wait 500ms>, not <" + visible(name_, name_length_) + ">";
        return std::nullopt;
    }
    error_ = "unknown key name <" + visible(name_, name_length_) + ">";
    return std::nullopt;
}

// Gathers the bytes of a UTF-8 character, so that the fault names the character and not a byte of it.
std::optional<ScriptItem> KeyScriptReader::non_ascii(unsigned char c) {
    if (character_.empty()) {
        character_start_ = position_;
        character_ += static_cast<char>(c);
        if (utf8_length(c) == 0) refuse_character();
        return std::nullopt;
    }
    if ((c & 0xc0) != 0x80) {
        refuse_character();
        return std::nullopt;
    }
    character_ += static_cast<char>(c);
    if (character_.size() == utf8_length(static_cast<unsigned char>(character_[0]))) refuse_character();
    return std::nullopt;
}

void KeyScriptReader::refuse_character() {
    const std::string at = " at position " + std::to_string(character_start_) + " of the keys";
    const std::size_t length = utf8_length(static_cast<unsigned char>(character_[0]));
    if (character_.size() != length) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(character_[0]));
        error_ = std::string("non-ASCII byte ") + hex + at;
        return;
    }
    // The code point: the first byte's low bits, then six bits from each byte after it.
    unsigned code = static_cast<unsigned char>(character_[0]) & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(character_[i]) & 0x3fu);
    char number[12];
    std::snprintf(number, sizeof number, "U+%04X", code);
    error_ = "non-ASCII character '" + gfx::printable(character_) + "' (" + number + ")" + at;
}

bool KeyScriptReader::end() {
    if (!error_.empty()) return false;
    if (!character_.empty()) {
        refuse_character();
        return false;
    }
    if (name_start_ == 0) return true;
    error_ = "unclosed '<' at position " + std::to_string(name_start_) + " of the keys";
    return false;
}

std::optional<std::vector<ScriptItem>> parse_key_script(std::string_view script, std::string& error) {
    std::vector<ScriptItem> items;
    KeyScriptReader reader;
    for (const char c : script) {
        if (const std::optional<ScriptItem> item = reader.feed(c)) items.push_back(*item);
    }
    if (!reader.end()) {
        error = reader.error();
        return std::nullopt;
    }
    return items;
}

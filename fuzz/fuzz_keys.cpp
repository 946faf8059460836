// parse_key_script on any script. The oracle reads the script on its own: plain characters give
// themselves, a name between '<' and '>' is accepted exactly when it is one of the documented
// names in any case, or a wait of the documented form (<wait 2s>, <wait 500ms>: up to seven digits,
// up to three decimals, from 1 ms to 3600 s) giving its seconds; a '<' without '>' or a byte
// beyond ASCII anywhere is refused, and a refusal is one line. Across all inputs, two different
// names never give the same code.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "keys/nomi.h"

namespace {

// The names the program's documentation lists, lower case.
std::set<std::string> documented_names() {
    std::set<std::string> names = {"enter",      "esc",       "bs",         "tab",       "space",
                                   "lt",         "up",        "down",       "left",      "right",
                                   "home",       "end",       "pgup",       "pgdn",      "ins",
                                   "del",        "shift-tab", "ctrl-enter", "ctrl-bs",   "ctrl-left",
                                   "ctrl-right", "ctrl-home", "ctrl-end",   "ctrl-pgup", "ctrl-pgdn"};
    for (int n = 1; n <= 10; ++n) {
        for (const char* prefix : {"f", "shift-f", "ctrl-f", "alt-f"}) names.insert(prefix + std::to_string(n));
    }
    for (char c = 'a'; c <= 'z'; ++c) names.insert(std::string("alt-") + c);
    for (char c = '0'; c <= '9'; ++c) names.insert(std::string("alt-") + c);
    return names;
}

const std::set<std::string> kNames = documented_names();
// Every name met so far with its code, and the other way round.
std::map<std::string, CODTASTO> seen_codes;
std::map<CODTASTO, std::string> seen_names;

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "oracle: parse_key_script: %s\n", what.c_str());
    std::abort();
}

// The seconds of a documented wait's name, or a negative number for any other name.
double wait_seconds(const std::string& name) {
    static const std::regex kWait("wait ([0-9]{1,7}(\\.[0-9]{1,3})?)(s|ms)");
    std::smatch m;
    if (!std::regex_match(name, m, kWait)) return -1;
    const double seconds = std::strtod(m[1].str().c_str(), nullptr) * (m[3] == "ms" ? 0.001 : 1);
    return seconds >= 0.001 - 1e-12 && seconds <= 3600 ? seconds : -1;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void check_name(const std::string& name, const CODTASTO& code) {
    const auto [at, fresh] = seen_codes.emplace(name, code);
    if (!fresh && at->second != code) fault("<" + name + "> gives two codes");
    const auto [other, new_code] = seen_names.emplace(code, name);
    if (!new_code && other->second != name) fault("<" + name + "> and <" + other->second + "> give one code");
    // A code is a plain character (c, 0) or an extended key (0, s).
    if (code[0] == 0 ? code[1] == 0 : code[1] != 0) fault("<" + name + "> gives a code of neither form");
}

void check_refusal(const std::string& script, const std::string& error) {
    if (error.empty()) fault("a refusal without a message for \"" + script + "\"");
    if (error.find('\n') != std::string::npos || error.find('\r') != std::string::npos)
        fault("a refusal of more than one line: " + error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto codes = parse_key_script(script, error);

    std::vector<CODTASTO> want;
    std::vector<std::string> names;
    std::vector<double> waits;
    bool valid =
        std::none_of(script.begin(), script.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    for (std::size_t i = 0; i < script.size() && valid; ++i) {
        if (script[i] != '<') {
            want.push_back(CODTASTO{static_cast<std::uint8_t>(script[i]), 0});
            names.emplace_back();
            waits.push_back(0);
            continue;
        }
        const std::size_t close = script.find('>', i + 1);
        const std::string name = close == std::string::npos ? "" : lower(script.substr(i + 1, close - i - 1));
        const double seconds = wait_seconds(name);
        valid = close != std::string::npos && (kNames.contains(name) || seconds > 0);
        want.emplace_back();
        names.push_back(name);
        waits.push_back(std::max(seconds, 0.0));
        i = close;
    }

    if (!valid) {
        if (codes)
            fault("accepts \"" + script + "\", which has an undocumented name, an open '<' or a byte beyond ASCII");
        check_refusal(script, error);
        return 0;
    }
    if (!codes) fault("refuses \"" + script + "\": " + error);
    if (codes->size() != want.size()) fault("wrong number of keys for \"" + script + "\"");
    for (std::size_t k = 0; k < want.size(); ++k) {
        const ScriptItem& item = (*codes)[k];
        if (waits[k] > 0) {
            if (!item.is_wait() || std::abs(item.wait_s - waits[k]) > 1e-9 * waits[k])
                fault("<" + names[k] + "> is not a wait of its seconds");
        } else if (item.is_wait()) {
            fault("a wait where \"" + script + "\" has a key");
        } else if (names[k].empty()) {
            if (item.key != want[k]) fault("a plain character changed in \"" + script + "\"");
        } else {
            check_name(names[k], item.key);
        }
    }
    return 0;
}

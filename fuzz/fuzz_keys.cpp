// parse_key_script on any script. The oracle reads the script on its own: plain characters give
// themselves, a name between '<' and '>' is accepted exactly when it is one of the documented
// names in any case, a '<' without '>' or a byte beyond ASCII anywhere is refused, and a refusal
// is one line. Across all inputs,
// two different names never give the same code.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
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
    bool valid =
        std::none_of(script.begin(), script.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    for (std::size_t i = 0; i < script.size() && valid; ++i) {
        if (script[i] != '<') {
            want.push_back(CODTASTO{static_cast<std::uint8_t>(script[i]), 0});
            names.emplace_back();
            continue;
        }
        const std::size_t close = script.find('>', i + 1);
        const std::string name = close == std::string::npos ? "" : lower(script.substr(i + 1, close - i - 1));
        valid = close != std::string::npos && kNames.contains(name);
        want.emplace_back();
        names.push_back(name);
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
        if (names[k].empty()) {
            if ((*codes)[k] != want[k]) fault("a plain character changed in \"" + script + "\"");
        } else {
            check_name(names[k], (*codes)[k]);
        }
    }
    return 0;
}

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/tasti.h"

// A key script: every character stands for its own key, except '<', which opens a key name
// closed by '>' (such as <enter>, <f10>, <alt-d>, <lt> for '<' itself), in any case. Every
// character is ASCII: no key types another, and a byte of one is no key either.

// Reads a key script a character at a time, so that a script of any length, a file or a pipe,
// takes no more memory than the start of one key name.
class KeyScriptReader {
public:
    // The script's next character: the keystroke it completes, if any. After a fault nothing more
    // comes, and error() names it in one line.
    std::optional<CODTASTO> feed(char c);
    // The script is over: false, with error() set, when it ends within a key name or a character.
    bool end();
    const std::string& error() const { return error_; }

private:
    std::optional<CODTASTO> non_ascii(unsigned char c);
    void refuse_character();

    std::size_t position_ = 0;
    // An open key name: the position of its '<' (0 for none), its first characters and its length.
    std::size_t name_start_ = 0;
    std::string name_;
    std::size_t name_length_ = 0;
    // The bytes of a non-ASCII character so far, and where it started.
    std::string character_;
    std::size_t character_start_ = 0;
    std::string error_;
};

// The keystroke codes of a whole script in order, or nothing with one line naming the fault in
// `error`.
std::optional<std::vector<CODTASTO>> parse_key_script(std::string_view script, std::string& error);

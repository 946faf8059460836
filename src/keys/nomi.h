#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/tasti.h"

// A key script: every character stands for its own key, except '<', which opens a key name
// closed by '>' (such as <enter>, <f10>, <alt-d>, <lt> for '<' itself), in any case, or a wait
// (<wait 2s>, <wait 500ms>, <wait 1.5s>: from 1 ms to an hour) during which no key is typed and
// the clock runs on. Every character is ASCII: no key types another, and a byte of one is no
// key either.

// One item of a key script: a keystroke, or a wait.
struct ScriptItem {
    CODTASTO key = TASTI::NULLO;
    // The seconds of a wait; 0 for a keystroke.
    double wait_s = 0;

    bool is_wait() const { return wait_s > 0; }
};

// Reads a key script a character at a time, so that a script of any length, a file or a pipe,
// takes no more memory than the start of one key name.
class KeyScriptReader {
public:
    // The script's next character: the keystroke or wait it completes, if any. After a fault
    // nothing more comes, and error() names it in one line.
    std::optional<ScriptItem> feed(char c);
    // The script is over: false, with error() set, when it ends within a key name or a character.
    bool end();
    const std::string& error() const { return error_; }

private:
    std::optional<ScriptItem> non_ascii(unsigned char c);
    std::optional<ScriptItem> named_item();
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

// The items of a whole script in order, or nothing with one line naming the fault in `error`.
std::optional<std::vector<ScriptItem>> parse_key_script(std::string_view script, std::string& error);

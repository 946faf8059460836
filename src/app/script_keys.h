#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "headless/headless_device.h"
#include "keys/nomi.h"

namespace gfx {

// The keys of a headless run, from the text of --keys or the file of --keys-file ("-" for
// standard input), taken as the program asks for them: a file is read a piece at a time, so that
// memory stays flat however long it is and a pipe can drive a run live; line ends in a file are
// not keys, nor is the UTF-8 byte-order mark a file may start with. A script that can be read
// twice, the text or a regular file, is first checked whole, so that a fault in it is said before
// anything is shown, and its keys are counted.
class ScriptKeys final : public KeySource {
public:
    // The script of --keys when `file` is empty, else of --keys-file. Nothing, after one line on
    // stderr, when the file cannot be read (`exit_code` 1) or the script holds a fault (2).
    static std::unique_ptr<ScriptKeys> open(const std::string& text, const std::string& file, int& exit_code);
    ~ScriptKeys() override;
    ScriptKeys(const ScriptKeys&) = delete;
    ScriptKeys& operator=(const ScriptKeys&) = delete;

    // Throws Stop{2} after one line for a fault the check could not see (a script from a pipe),
    // Stop{1} for a failed read.
    std::optional<ScriptStep> next() override;
    // How many keys the script has (its waits are no keys), when they could be counted beforehand.
    std::optional<std::size_t> count() const { return count_; }

private:
    ScriptKeys() = default;
    // Counts the keys of a script that can be read again, and leaves it where it was; false
    // after one line on stderr.
    bool check(int& exit_code);
    // The next piece of the file into buffer_, waited for: false at its end, or when a stop
    // signal came first.
    bool read_more();
    bool take(char c) const { return fd_ < 0 || (c != '\n' && c != '\r'); }

    std::string buffer_;
    std::size_t at_ = 0;
    int fd_ = -1;  // the file's, -1 for the text
    bool own_fd_ = false;
    bool ended_ = false;
    // A file that cannot be read twice: its first bytes are still to be looked at for the
    // byte-order mark, and those read so far.
    bool mark_unread_ = false;
    std::string start_;
    std::string name_;  // the file as a message names it
    KeyScriptReader reader_;
    std::optional<std::size_t> count_;
};

}  // namespace gfx

#include "app/script_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/device.h"
#include "platform/diagnostic.h"
#include "session/stop_signals.h"

namespace gfx {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;
// What a Windows editor starts a UTF-8 file with (Notepad saves so): no key, and left out.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

ScriptStep step_of(const ScriptItem& item) {
    return {{static_cast<char>(item.key[0]), static_cast<char>(item.key[1])}, item.wait_s};
}

}  // namespace

std::unique_ptr<ScriptKeys> ScriptKeys::open(const std::string& text, const std::string& file, int& exit_code) {
    std::unique_ptr<ScriptKeys> keys(new ScriptKeys());
    if (file.empty()) {
        keys->buffer_ = text;
        keys->ended_ = true;
        return keys->check(exit_code) ? std::move(keys) : nullptr;
    }
    keys->name_ = file == "-" ? "standard input" : file;
    if (file != "-") {
        // Not blocked until a FIFO has a writer: the wait for one is wait_for_input's, which a
        // stop signal ends.
        keys->fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        keys->own_fd_ = keys->fd_ >= 0;
        if (keys->fd_ >= 0) ::fcntl(keys->fd_, F_SETFL, ::fcntl(keys->fd_, F_GETFL) & ~O_NONBLOCK);
    } else {
        keys->fd_ = STDIN_FILENO;
    }
    struct stat info {};
    if (keys->fd_ < 0 || ::fstat(keys->fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        const bool folder = keys->fd_ >= 0 && S_ISDIR(info.st_mode);
        say("cannot read " + keys->name_ + ": " + (folder ? "Is a directory" : std::strerror(errno)));
        exit_code = 1;
        return nullptr;
    }
    if (S_ISREG(info.st_mode)) {
        // A file that can be read again is looked at first; the mark of any other comes first
        // in its reading.
        std::string start(kByteOrderMark.size(), '\0');
        const off_t at = ::lseek(keys->fd_, 0, SEEK_CUR);
        if (at >= 0 && ::pread(keys->fd_, start.data(), start.size(), at) == static_cast<ssize_t>(start.size()) &&
            start == kByteOrderMark) {
            ::lseek(keys->fd_, static_cast<off_t>(kByteOrderMark.size()), SEEK_CUR);
        }
        if (!keys->check(exit_code)) return nullptr;
    } else {
        keys->mark_unread_ = true;
    }
    return keys;
}

ScriptKeys::~ScriptKeys() {
    if (own_fd_) ::close(fd_);
}

bool ScriptKeys::check(int& exit_code) {
    const off_t start = fd_ < 0 ? 0 : ::lseek(fd_, 0, SEEK_CUR);
    if (start < 0) return true;
    KeyScriptReader reader;
    std::size_t keys = 0;
    std::string piece = fd_ < 0 ? buffer_ : std::string(kPieceBytes, '\0');
    for (;;) {
        const ssize_t length = fd_ < 0 ? static_cast<ssize_t>(piece.size()) : ::read(fd_, piece.data(), piece.size());
        if (length < 0) {
            say("cannot read " + name_ + ": " + std::strerror(errno));
            exit_code = 1;
            return false;
        }
        for (ssize_t i = 0; i < length; ++i) {
            if (!take(piece[static_cast<std::size_t>(i)])) continue;
            const std::optional<ScriptItem> item = reader.feed(piece[static_cast<std::size_t>(i)]);
            if (item && !item->is_wait()) ++keys;
            if (!reader.error().empty()) break;
        }
        if (!reader.error().empty() || fd_ < 0 || length == 0) break;
        // A long file is checked no longer than a stop signal lets it: the run then ends at its
        // first look, uncounted.
        if (caught_stop_signal() != 0) {
            ::lseek(fd_, start, SEEK_SET);
            return true;
        }
    }
    if (!reader.end()) {
        say(reader.error());
        exit_code = 2;
        return false;
    }
    if (fd_ >= 0 && ::lseek(fd_, start, SEEK_SET) != start) {
        say("cannot read " + name_ + ": " + std::strerror(errno));
        exit_code = 1;
        return false;
    }
    count_ = keys;
    return true;
}

bool ScriptKeys::read_more() {
    for (;;) {
        if (!wait_for_input(fd_)) return false;
        buffer_.resize(kPieceBytes);
        const ssize_t length = ::read(fd_, buffer_.data(), buffer_.size());
        if (length < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (length < 0) {
            say("cannot read " + name_ + ": " + std::strerror(errno));
            throw Stop{1};
        }
        buffer_.resize(static_cast<std::size_t>(length));
        at_ = 0;
        ended_ = length == 0;
        if (mark_unread_) {
            // The file's first bytes, however a pipe cuts them: all of the mark, or none of it.
            start_ += buffer_;
            if (!ended_ && start_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(start_)) continue;
            buffer_ = start_.starts_with(kByteOrderMark) ? start_.substr(kByteOrderMark.size()) : start_;
            start_.clear();
            mark_unread_ = false;
        }
        return !ended_;
    }
}

std::optional<ScriptStep> ScriptKeys::next() {
    for (;;) {
        while (at_ < buffer_.size()) {
            const char c = buffer_[at_++];
            if (!take(c)) continue;
            if (const std::optional<ScriptItem> item = reader_.feed(c)) return step_of(*item);
            if (!reader_.error().empty()) {
                say(reader_.error());
                throw Stop{2};
            }
        }
        if (ended_) break;
        // Nothing for now: a stop signal came while the file had nothing to give.
        if (!read_more() && !ended_) return std::nullopt;
    }
    if (!reader_.end()) {
        say(reader_.error());
        throw Stop{2};
    }
    return std::nullopt;
}

}  // namespace gfx

#include "media/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gfx {

namespace {

// What standard output is called in a message, as for --help's own output.
constexpr const char* kStandardOutput = "to standard output";

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), name_(path_ == "-" ? kStandardOutput : path_) {
    if (path_ != "-") {
        file_ = std::make_unique<FileReplacement>(path_);
        if (!file_->ok()) fail(file_->error());
        return;
    }
    // Open for reading only, it is as good as closed: a write would fail so (Bad file descriptor).
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        fail(std::string("cannot write ") + kStandardOutput + ": " + std::strerror(flags < 0 ? errno : EBADF));
    }
}

bool OutputFile::fail(const std::string& error) {
    if (error_.empty()) error_ = error;
    file_.reset();
    return false;
}

int OutputFile::restart() {
    if (!ok()) return -1;
    if (file_ == nullptr) return STDOUT_FILENO;
    // A later output takes the place of an earlier one.
    if (::ftruncate(file_->fd(), 0) != 0 || ::lseek(file_->fd(), 0, SEEK_SET) != 0) {
        fail("cannot write " + path_ + ": " + std::strerror(errno));
        return -1;
    }
    return file_->fd();
}

void OutputFile::add_to(CommitSet& set) {
    if (ok() && file_ != nullptr) set.replace(*file_);
}

bool OutputFile::commit() {
    if (!ok()) return false;
    return file_ == nullptr || file_->commit() || fail(file_->error());
}

}  // namespace gfx

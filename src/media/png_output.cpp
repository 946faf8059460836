#include "media/png_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "media/png.h"

namespace gfx {

namespace {

// What standard output is called in a message, as for --help's own output.
constexpr const char* kStandardOutput = "to standard output";

}  // namespace

PngOutput::PngOutput(std::string path) : path_(std::move(path)) {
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

bool PngOutput::fail(const std::string& error) {
    if (error_.empty()) error_ = error;
    file_.reset();
    return false;
}

bool PngOutput::write(const Framebuffer& fb) {
    if (!ok()) return false;
    std::string error;
    if (file_ == nullptr) return write_png(fb, STDOUT_FILENO, kStandardOutput, error) || fail(error);
    // A later screen takes the place of an earlier one.
    if (::ftruncate(file_->fd(), 0) != 0 || ::lseek(file_->fd(), 0, SEEK_SET) != 0) {
        return fail("cannot write " + path_ + ": " + std::strerror(errno));
    }
    return write_png(fb, file_->fd(), path_, error) || fail(error);
}

void PngOutput::add_to(CommitSet& set) {
    if (ok() && file_ != nullptr) set.replace(*file_);
}

bool PngOutput::commit() {
    if (!ok()) return false;
    return file_ == nullptr || file_->commit() || fail(file_->error());
}

}  // namespace gfx

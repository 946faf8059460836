#include "media/file_replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace gfx {

namespace {

std::string reason() { return std::strerror(errno); }

// The permissions a new file gets from the umask, which mkstemp's 0600 would not give.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    // Only a regular file is replaced: renaming over a device or a FIFO would put a plain file
    // in its place (as root, even over /dev/null).
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error_ = "cannot write " + path_ + ": " + (S_ISDIR(existing.st_mode) ? "Is a directory" : "not a regular file");
        return;
    }
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // A dot in front keeps the unfinished file out of listings and globs such as *.png.
    std::string pattern = folder + "." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = "cannot write " + path_ + ": " + reason();
        return;
    }
    temp_path_ = buffer.data();
    ::fchmod(fd, new_file_mode());
    ::close(fd);
}

FileReplacement::~FileReplacement() {
    if (!committed_ && !temp_path_.empty()) std::remove(temp_path_.c_str());
}

bool FileReplacement::commit() {
    if (!ok()) return false;
    if (std::rename(temp_path_.c_str(), path_.c_str()) != 0) {
        error_ = "cannot write " + path_ + ": " + reason();
        return false;
    }
    committed_ = true;
    return true;
}

bool FileReplacement::commit_new() {
    if (!ok()) return false;
    // One step where the file system can; else a second name for the file, which link() never
    // gives over an existing one, and then the temporary name goes.
    int moved = ::renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
        moved = ::link(temp_path_.c_str(), path_.c_str());
        if (moved == 0) ::unlink(temp_path_.c_str());
    }
    if (moved != 0) {
        taken_ = errno == EEXIST;
        error_ = "cannot write " + path_ + ": " + reason();
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace gfx

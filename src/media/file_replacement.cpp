#include "media/file_replacement.h"

#include <fcntl.h>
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

}  // namespace gfx

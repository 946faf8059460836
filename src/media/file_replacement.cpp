#include "media/file_replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace gfx {

namespace {

constexpr std::string_view kTempMark = ".curvisca-";
constexpr std::size_t kRandomChars = 6;
// As many links as the kernel follows in a path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// The file a shell's > would write for `path`: links in its last part followed, however many,
// even when the last target does not exist yet. False with errno set when a link cannot be read.
bool follow_links(std::string& path) {
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return false;
        target.resize(static_cast<std::size_t>(length));
        // A relative target is relative to the link's folder.
        const std::size_t slash = path.rfind('/');
        path = target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    errno = ELOOP;
    return false;
}

// .NAME.curvisca-XXXXXX within a folder entry's NAME_MAX bytes: a long NAME is cut, at the start
// of a UTF-8 character so that the name stays readable.
std::string temp_name(const std::string& name) {
    std::size_t keep = std::min(name.size(), NAME_MAX - 1 - kTempMark.size() - kRandomChars);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xc0) == 0x80) --keep;
    static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kRandomChars] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No entropy to be had (a kernel without getrandom): the process and a count still tell
        // names apart, and O_EXCL sees to the rest.
        static unsigned count = 0;
        unsigned value = static_cast<unsigned>(::getpid()) * 7919u + ++count;
        for (unsigned char& r : random) r = static_cast<unsigned char>(value >>= 3);
    }
    std::string out = "." + name.substr(0, keep) + std::string(kTempMark);
    for (const unsigned char r : random) out += kChars[r % kChars.size()];
    return out;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)), target_(path_) {
    if (path_.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    if (!follow_links(target_)) {
        fail(std::strerror(errno));
        return;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string prefix = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = target_.substr(prefix.size());
    folder_ = prefix.empty() ? "." : prefix;
    // Only a regular file is replaced: renaming over a device or a FIFO would put a plain file
    // in its place (as root, even over /dev/null).
    struct stat earlier {};
    const bool replaces = ::stat(target_.c_str(), &earlier) == 0;
    if (name.empty() || (replaces && S_ISDIR(earlier.st_mode))) {
        fail("Is a directory");
        return;
    }
    if (replaces && !S_ISREG(earlier.st_mode)) {
        fail("not a regular file");
        return;
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_path_ = prefix + temp_name(name);
        // 0666 less the umask, as any new file; an earlier file's own mode below.
        fd_ = ::open(temp_path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temp_path_.clear();
        fail(std::strerror(error));
        return;
    }
    if (replaces) ::fchmod(fd_, earlier.st_mode & 07777);
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
}

bool FileReplacement::fail(const std::string& reason) {
    if (error_.empty()) error_ = "cannot write " + path_ + ": " + reason;
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
    temp_path_.clear();
    return false;
}

bool FileReplacement::seal() {
    if (!ok()) return false;
    if (fd_ < 0) return true;
    if (::fsync(fd_) != 0) return fail(std::strerror(errno));
    // A failed close may be the first word of a lost write (NFS): the file is not whole.
    if (::close(std::exchange(fd_, -1)) != 0) return fail(std::strerror(errno));
    return true;
}

bool FileReplacement::commit(FolderSync sync) {
    if (committed_) return ok();
    if (!seal()) return false;
    struct stat there {};
    if (::lstat(target_.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
        return fail(S_ISDIR(there.st_mode) ? "Is a directory" : "not a regular file");
    }
    if (std::rename(temp_path_.c_str(), target_.c_str()) != 0) return fail(std::strerror(errno));
    committed_ = true;
    return sync == FolderSync::kByCaller || sync_folder();
}

bool FileReplacement::commit_new(FolderSync sync) {
    if (committed_) return ok();
    if (!seal()) return false;
    // One step where the file system can; else a second name for the file, which link() never
    // gives over an existing one, and then the temporary name goes.
    int moved = ::renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
        moved = ::link(temp_path_.c_str(), target_.c_str());
        if (moved == 0) ::unlink(temp_path_.c_str());
    }
    if (moved != 0) {
        taken_ = errno == EEXIST;
        return fail(std::strerror(errno));
    }
    committed_ = true;
    return sync == FolderSync::kByCaller || sync_folder();
}

bool FileReplacement::sync_folder() {
    std::string reason;
    return gfx::sync_folder(folder_, reason) || fail(reason);
}

bool sync_folder(const std::string& folder, std::string& reason) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) return true;
    if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL)) {
        reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace gfx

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
// How often a name that changes between a look at it and the rename is looked at again.
constexpr int kPlaceAttempts = 8;

// The file a shell's > would write for `path`: links in its last part followed, however many,
// even when the last target does not exist yet. False with errno set when a link cannot be read.
// Only where the kernel found no file, or for the folder of the one it found: the kernel's own
// following has its checks.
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

// renameat2 with paths. Some file systems (NFS among them) take neither of its flags: EINVAL.
int rename_with(const std::string& from, const std::string& to, unsigned flags) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

bool flags_unsupported(int error) { return error == EINVAL || error == ENOSYS; }

// What a rename may replace: a regular file, or a link put where the file was.
bool replaceable(const struct stat& info) { return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode); }

std::string not_replaceable(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? "Is a directory" : "not a regular file";
}

// The earlier file's owner and group, where this process may give them (root any, a user the
// groups they are in), then its permission bits without set-user-ID, set-group-ID and sticky,
// which would pass to whoever owns the new file. Owner and group first: a change of owner clears
// those bits.
void keep_owner_and_mode(int fd, const struct stat& earlier) {
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != earlier.st_uid || made.st_gid != earlier.st_gid) &&
        ::fchown(fd, earlier.st_uid, earlier.st_gid) != 0) {
        // Neither given, the new file stays this process's, as any file it makes.
        [[maybe_unused]] const int group_given = ::fchown(fd, static_cast<uid_t>(-1), earlier.st_gid);
    }
    ::fchmod(fd, earlier.st_mode & 0777);
}

}  // namespace

FileReplacement::FileReplacement(std::string path, Claim claim) : path_(std::move(path)), target_(path_) {
    if (path_.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    struct stat earlier {};
    bool replaces = false;
    if (claim == Claim::kPath) {
        // The kernel follows the links first, as for a shell's >, with the checks it makes there.
        const int found = ::open(path_.c_str(), O_PATH | O_CLOEXEC);
        if (found < 0 && errno != ENOENT) {
            fail(std::strerror(errno));
            return;
        }
        replaces = found >= 0 && ::fstat(found, &earlier) == 0;
        if (found >= 0) ::close(found);
        if (!follow_links(target_)) {
            fail(std::strerror(errno));
            return;
        }
        // The temporary file goes beside the very file the kernel found.
        struct stat there {};
        if (replaces && (::stat(target_.c_str(), &there) != 0 || there.st_dev != earlier.st_dev ||
                         there.st_ino != earlier.st_ino)) {
            fail("its links changed while they were followed");
            return;
        }
    }
    const std::size_t slash = target_.rfind('/');
    prefix_ = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = target_.substr(prefix_.size());
    folder_ = prefix_.empty() ? "." : prefix_;
    // Only a regular file is replaced: renaming over a device or a FIFO would put a plain file
    // in its place (as root, even over /dev/null).
    if (name.empty() || (replaces && S_ISDIR(earlier.st_mode))) {
        fail("Is a directory");
        return;
    }
    if (replaces && !S_ISREG(earlier.st_mode)) {
        fail("not a regular file");
        return;
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_path_ = prefix_ + temp_name(name);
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
    if (replaces) keep_owner_and_mode(fd_, earlier);
}

FileReplacement::~FileReplacement() {
    put_back();
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
}

bool FileReplacement::fail(const std::string& reason) {
    if (error_.empty()) error_ = "cannot write " + path_ + ": " + reason;
    put_back();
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

bool FileReplacement::check() {
    struct stat there {};
    if (!ok()) return false;
    return ::lstat(target_.c_str(), &there) != 0 || replaceable(there) || fail(not_replaceable(there));
}

bool FileReplacement::place() {
    if (committed_ || aside_ != Aside::kNone) return ok();
    if (!seal()) return false;
    for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
        struct stat there {};
        if (::lstat(target_.c_str(), &there) != 0) {
            // No file there: the name is taken new, and put back by taking it away again.
            const Placed placed = place_new(target_.substr(prefix_.size()));
            if (placed != Placed::kTaken) return placed == Placed::kDone;
            taken_ = false;
            continue;
        }
        if (!replaceable(there)) return fail(not_replaceable(there));
        // One step that keeps the earlier file: the two names swap, and the temporary one holds it.
        if (rename_with(temp_path_, target_, RENAME_EXCHANGE) == 0) {
            struct stat out {};
            aside_ = Aside::kExchanged;
            // What came out of the name is what was looked at, unless something slipped in between.
            if (::lstat(temp_path_.c_str(), &out) == 0 && !replaceable(out)) return fail(not_replaceable(out));
            return true;
        }
        if (errno == ENOENT) continue;
        if (!flags_unsupported(errno)) return fail(std::strerror(errno));
        // Without the swap: a second name keeps the earlier file, and the rename replaces the first.
        // An earlier file that cannot be kept is not replaced: it could not be put back.
        aside_path_ = prefix_ + temp_name(target_.substr(prefix_.size()));
        if (::link(target_.c_str(), aside_path_.c_str()) != 0) {
            const int error = errno;
            aside_path_.clear();
            if (error == ENOENT) continue;
            return fail(std::strerror(error));
        }
        if (std::rename(temp_path_.c_str(), target_.c_str()) != 0) {
            const int error = errno;
            ::unlink(aside_path_.c_str());
            aside_path_.clear();
            return fail(std::strerror(error));
        }
        aside_ = Aside::kLinked;
        temp_path_.clear();
        return true;
    }
    return fail("its name kept changing");
}

FileReplacement::Placed FileReplacement::place_new(const std::string& name) {
    if (committed_ || aside_ != Aside::kNone) return ok() ? Placed::kDone : Placed::kFailed;
    if (!seal()) return Placed::kFailed;
    const std::string to = prefix_ + name;
    int placed = rename_with(temp_path_, to, RENAME_NOREPLACE);
    Aside aside = Aside::kNew;
    if (placed != 0 && flags_unsupported(errno)) {
        // A second name, which link() never gives over an existing one; the first goes at settle().
        placed = ::link(temp_path_.c_str(), to.c_str());
        aside = Aside::kNewLinked;
    }
    if (placed == 0) {
        aside_ = aside;
        placed_at_ = to;
        return Placed::kDone;
    }
    if (errno == EEXIST) {
        taken_ = true;
        return Placed::kTaken;
    }
    const int error = errno;
    // A file of a folder is named in the line by the name it could not take.
    if (to != target_) path_ = to;
    fail(std::strerror(error));
    return Placed::kFailed;
}

void FileReplacement::put_back() {
    switch (std::exchange(aside_, Aside::kNone)) {
        case Aside::kExchanged: rename_with(temp_path_, target_, RENAME_EXCHANGE); break;
        case Aside::kLinked:
            std::rename(aside_path_.c_str(), target_.c_str());
            aside_path_.clear();
            break;
        case Aside::kNew: rename_with(placed_at_, temp_path_, RENAME_NOREPLACE); break;
        case Aside::kNewLinked: ::unlink(placed_at_.c_str()); break;
        case Aside::kNone: break;
    }
}

void FileReplacement::settle() {
    switch (std::exchange(aside_, Aside::kNone)) {
        case Aside::kExchanged:
        case Aside::kNewLinked: ::unlink(temp_path_.c_str()); break;
        case Aside::kLinked: ::unlink(aside_path_.c_str()); break;
        case Aside::kNew:
        case Aside::kNone: break;
    }
    committed_ = true;
}

bool FileReplacement::commit() {
    if (committed_) return ok();
    if (!place()) return false;
    std::string reason;
    if (!sync_folder(folder_, reason)) return fail(reason);
    settle();
    return true;
}

bool FileReplacement::commit_new() {
    if (committed_) return ok();
    const Placed placed = place_new(target_.substr(prefix_.size()));
    if (placed == Placed::kTaken) return fail(std::strerror(EEXIST));
    if (placed == Placed::kFailed) return false;
    std::string reason;
    if (!sync_folder(folder_, reason)) return fail(reason);
    settle();
    return true;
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

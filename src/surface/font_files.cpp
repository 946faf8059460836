/*
 * Loads the stroke fonts from disk: a file is opened, checked, read whole within a size bound and
 * handed to the parser, and a failure to open or read it becomes a FontError naming the path. The
 * font set loads its three faces this way into locals and moves them into place only after the
 * last one has parsed.
 */
#include "surface/font_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace gfx {

namespace {

// A real font file is a few tens of kilobytes; this bounds what a wrong path can make us read.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kSmallBaseScale = 320;
constexpr int kBaseScale = 1000;

// Owns the descriptor, so that it is closed on each way out, throws included; a copy would close
// the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void cannot_read(const std::string& path, int error) {
    std::string line = path + ": cannot open font file: " + std::strerror(error);
    if (error == ENOENT) line += " (install hershey-fonts-data, or set CURVISCA_FONT_DIR to the fonts' folder)";
    throw FontError(line);
}

}  // namespace

HersheyFont load_hershey_font(const std::string& path) {
    // Opened without blocking: a FIFO or a device put in a font's place must not hold the program.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) cannot_read(path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) cannot_read(path, errno);
    if (!S_ISREG(info.st_mode)) throw FontError(path + ": not a regular file");
    std::string text;
    // The reported size only sets the first allocation; the loop counts the bytes that really
    // arrive.
    text.reserve(static_cast<std::size_t>(std::min<off_t>(info.st_size, kMaxFileBytes)));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        // A signal came before any byte was read: try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) cannot_read(path, errno);
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each append, so the text overshoots the limit by at most one buffer, 8192
        // bytes.
        if (text.size() > kMaxFileBytes) throw FontError(path + ": font file too large");
    }
    return parse_hershey_font(text, path);
}

void FontSet::load(const std::string& dir) {
    HersheyFont triplex = load_hershey_font(dir + "/rowmant.jhf");
    HersheyFont small = load_hershey_font(dir + "/rowmans.jhf");
    HersheyFont gothic = load_hershey_font(dir + "/gothiceng.jhf");
    triplex.base_scale = kBaseScale;
    small.base_scale = kSmallBaseScale;
    gothic.base_scale = kBaseScale;
    triplex_ = std::move(triplex);
    small_ = std::move(small);
    gothic_ = std::move(gothic);
    loaded_ = true;
}

const HersheyFont& FontSet::get(FontId id) const {
    switch (id) {
        case FontId::kTriplex: return triplex_;
        case FontId::kGothic: return gothic_;
        // Shares the return below, which also answers an id outside the three faces.
        case FontId::kSmall: break;
    }
    return small_;
}

}  // namespace gfx

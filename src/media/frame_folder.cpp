#include "media/frame_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "media/png.h"

namespace gfx {

namespace {

constexpr std::size_t kMinDigits = 4;
// Longer numbers are not taken for frames: the next one would not fit in 64 bits.
constexpr std::size_t kMaxDigits = 18;
constexpr std::string_view kExtension = ".png";

// The number in a frame's name, digits and .png.
std::optional<unsigned long long> frame_number(std::string_view name) {
    if (!name.ends_with(kExtension)) return std::nullopt;
    const std::string_view digits = name.substr(0, name.size() - kExtension.size());
    if (digits.empty() || digits.size() > kMaxDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned long long number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// The folder that holds `path`, or "" when it is the current one's or the root.
std::string parent_of(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, std::max<std::size_t>(slash, 1));
}

}  // namespace

FrameFolder::FrameFolder(std::string folder, std::optional<std::size_t> frames) : folder_(std::move(folder)) {
    // Made a level at a time, outermost first, so that a run that fails takes back exactly what
    // it made.
    std::vector<std::string> missing;
    for (std::string at = folder_; !at.empty() && at != "/"; at = parent_of(at)) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) break;
        missing.push_back(at);
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        if (::mkdir(at->c_str(), 0777) != 0 && errno != EEXIST) {
            fail("cannot make " + folder_ + ": " + std::strerror(errno));
            return;
        }
        made_.push_back(*at);
    }
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) {
        fail("cannot write " + folder_ + ": " + std::strerror(errno));
        return;
    }
    unsigned long long highest = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (const auto number = frame_number(entry->d_name)) highest = std::max(highest, *number);
    }
    ::closedir(dir);
    next_number_ = highest + 1;
    const unsigned long long last = frames ? highest + std::max<std::size_t>(*frames, 1) : next_number_;
    digits_ = std::max(kMinDigits, std::to_string(last).size());
    claim_next();
}

FrameFolder::~FrameFolder() {
    next_.reset();
    if (committed_) return;
    written_.clear();
    for (auto at = made_.rbegin(); at != made_.rend(); ++at) ::rmdir(at->c_str());
}

bool FrameFolder::fail(const std::string& error) {
    if (error_.empty()) error_ = error;
    next_.reset();
    return false;
}

bool FrameFolder::claim_next() {
    std::string number = std::to_string(next_number_);
    number.insert(0, digits_ - std::min(digits_, number.size()), '0');
    next_ = std::make_unique<FileReplacement>(folder_ + "/" + number + std::string(kExtension));
    return next_->ok() || fail(next_->error());
}

bool FrameFolder::add(const Framebuffer& fb) {
    if (!ok()) return false;
    std::string error;
    if (!write_png(fb, next_->fd(), next_->path(), error)) return fail(error);
    if (!next_->seal()) return fail(next_->error());
    written_.push_back(std::move(next_));
    ++next_number_;
    return claim_next();
}

bool FrameFolder::commit() {
    if (!ok()) return false;
    next_.reset();
    for (const auto& frame : written_) {
        if (!frame->commit_new(FileReplacement::FolderSync::kByCaller)) return fail(frame->error());
    }
    committed_ = true;
    // The folders made, each in the one that holds it, and then the frames' names.
    std::string reason;
    for (const std::string& folder : made_) {
        const std::string parent = parent_of(folder);
        if (!sync_folder(parent.empty() ? "." : parent, reason)) break;
    }
    if (reason.empty()) sync_folder(folder_, reason);
    return reason.empty() || fail("cannot write " + folder_ + ": " + reason);
}

}  // namespace gfx

/*
 * Gathers a run's frames as sealed temporary PNG files, leaving a CommitSet to name them. The
 * constructor makes missing folders, plans numbers and claims a temporary file; add() fills and
 * seals that claim, moves it to written_ and claims the next. add_to() lends the set the written
 * frames, with this object as the source of their names through plan() and name(). The first error
 * sticks and stops further frames.
 */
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

// Whether `name` is a frame's: digits, as many as a number of 64 bits holds, and .png.
bool is_frame(std::string_view name) {
    if (!name.ends_with(kExtension)) return false;
    const std::string_view digits = name.substr(0, name.size() - kExtension.size());
    return !digits.empty() && digits.size() <= kMaxDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned long long power_of_ten(std::size_t exponent) {
    unsigned long long value = 1;
    while (exponent-- > 0) value *= 10;
    return value;
}

// The folder that holds `path`, or "" when it is the current one's or the root.
std::string parent_of(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // A slash at index 0 is kept, so "/a" gives "/", while "a/b/" gives "a".
    return path.substr(0, std::max<std::size_t>(slash, 1));
}

}  // namespace

std::string FrameNumbers::name(std::size_t i) const {
    std::string number = std::to_string(first + i);
    // min() keeps the unsigned subtraction from wrapping once a number outgrows `digits`: with 4,
    // 7 becomes 0007 and 10000 stays whole.
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return number + std::string(kExtension);
}

std::optional<FrameNumbers> frames_after(std::string_view last, std::size_t count) {
    unsigned long long last_number = 0;
    std::from_chars(last.data(), last.data() + last.size(), last_number);
    // Fewest digits first. After "9998", two frames do not fit in 4 digits (10000 - 9999 leaves
    // 1), so 5 digits start at 99980, with room for 20. After "12" the first try is 1200.
    for (std::size_t digits = std::max(kMinDigits, last.size()); digits <= kMaxDigits; ++digits) {
        // Its digits with zeros added sort right after it; with as many, the next number does.
        const unsigned long long first = last.empty()            ? 1
                                         : digits == last.size() ? last_number + 1
                                                                 : last_number * power_of_ten(digits - last.size());
        // `first` is at most the power of ten, so this cannot wrap; after "9999" the room in 4
        // digits is 0.
        if (count <= power_of_ten(digits) - first) return FrameNumbers{first, digits};
    }
    return std::nullopt;
}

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
    std::string error;
    if (!plan(std::max<std::size_t>(frames.value_or(1), 1), error)) {
        fail(error);
        return;
    }
    claim_next();
}

FrameFolder::~FrameFolder() {
    next_.reset();
    if (kept_) return;
    // rmdir() takes only empty folders, so the temporary files go first, then the folders from the
    // innermost out.
    written_.clear();
    for (auto at = made_.rbegin(); at != made_.rend(); ++at) ::rmdir(at->c_str());
}

bool FrameFolder::fail(const std::string& error) {
    // `error` may be next_'s own string, so it is copied before next_ is dropped.
    if (error_.empty()) error_ = error;
    next_.reset();
    return false;
}

bool FrameFolder::plan(std::size_t count, std::string& error) {
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) {
        error = "cannot write " + folder_ + ": " + std::strerror(errno);
        return false;
    }
    std::string last;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Whole names compare rightly because '.' sorts before the digits: 9999.png comes before
        // 99990.png. `last` holds a copy, as the next readdir() may overwrite the entry.
        if (is_frame(name) && name > last) last = name;
    }
    ::closedir(dir);
    const std::string_view digits =
        std::string_view(last).substr(0, last.empty() ? 0 : last.size() - kExtension.size());
    const std::optional<FrameNumbers> numbers = frames_after(digits, count);
    if (!numbers) {
        error = "cannot write " + folder_ + ": no frame name sorts after " + last;
        return false;
    }
    numbers_ = *numbers;
    return true;
}

bool FrameFolder::claim_next() {
    next_ = std::make_unique<FileReplacement>(folder_ + "/" + numbers_.name(written_.size()),
                                              FileReplacement::Claim::kNewInFolder);
    return next_->ok() || fail(next_->error());
}

bool FrameFolder::add(const Framebuffer& fb) {
    if (!ok()) return false;
    std::string error;
    if (!write_png(fb, next_->fd(), next_->path(), error)) return fail(error);
    // Sealing closes the descriptor, so frames waiting in written_ hold none open, however many
    // there are.
    if (!next_->seal()) return fail(next_->error());
    written_.push_back(std::move(next_));
    return claim_next();
}

void FrameFolder::add_to(CommitSet& set) {
    // The claim for a further frame is not part of the run. add() uses next_ without a null test,
    // so it must not follow this call.
    next_.reset();
    std::vector<FileReplacement*> frames;
    for (const auto& frame : written_) frames.push_back(frame.get());
    set.add_new(std::move(frames), *this);
    // Each folder made, in the one that holds it.
    for (const std::string& folder : made_) {
        const std::string parent = parent_of(folder);
        set.sync_folder(parent.empty() ? "." : parent);
    }
    set.sync_folder(folder_);
}

}  // namespace gfx

#include "media/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "draw/changed_rect.h"
#include "draw/palette.h"
#include "media/commit_set.h"
#include "media/descriptor_sink.h"
#include "media/file_replacement.h"
#include "media/shared_library.h"

namespace gfx {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kWidthPx) * kHeightPx;
constexpr double kSlotsPerSecond = GifRecorder::kSlotsPerSecond;
constexpr int kCentisecondsPerSlot = 4;
constexpr long long kMaxSlotsPerFrame = 65535 / kCentisecondsPerSlot;
// Keeps slot numbers exact and the split of a hold short whatever time a caller passes.
constexpr double kMaxSeconds = 1e7;

// The number of slots that have begun by `seconds`, so also the first slot at or after it; the
// tolerance keeps a time given exactly on a slot, like 0.08, on that slot.
long long slots_by(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<long long>(std::ceil(std::min(seconds, kMaxSeconds) * kSlotsPerSecond - 1e-6));
}

// giflib is loaded when a recording starts: linked into the program, it would cost every run
// its loading.
struct Giflib {
    decltype(&::GifErrorString) error_string = nullptr;
    decltype(&::EGifOpen) open = nullptr;
    decltype(&::EGifSetGifVersion) set_gif_version = nullptr;
    decltype(&::GifMakeMapObject) make_map_object = nullptr;
    decltype(&::EGifPutScreenDesc) put_screen_desc = nullptr;
    decltype(&::GifFreeMapObject) free_map_object = nullptr;
    decltype(&::EGifPutExtensionLeader) put_extension_leader = nullptr;
    decltype(&::EGifPutExtensionBlock) put_extension_block = nullptr;
    decltype(&::EGifPutExtensionTrailer) put_extension_trailer = nullptr;
    decltype(&::EGifCloseFile) close_file = nullptr;
    decltype(&::EGifGCBToExtension) gcb_to_extension = nullptr;
    decltype(&::EGifPutExtension) put_extension = nullptr;
    decltype(&::EGifPutImageDesc) put_image_desc = nullptr;
    decltype(&::EGifPutLine) put_line = nullptr;
    std::string failure;
};

const Giflib& giflib() {
    static const Giflib loaded = [] {
        Giflib g;
        SharedLibrary library("libgif.so.7");
        if (!library.find("GifErrorString", g.error_string) || !library.find("EGifOpen", g.open) ||
            !library.find("EGifSetGifVersion", g.set_gif_version) ||
            !library.find("GifMakeMapObject", g.make_map_object) ||
            !library.find("EGifPutScreenDesc", g.put_screen_desc) ||
            !library.find("GifFreeMapObject", g.free_map_object) ||
            !library.find("EGifPutExtensionLeader", g.put_extension_leader) ||
            !library.find("EGifPutExtensionBlock", g.put_extension_block) ||
            !library.find("EGifPutExtensionTrailer", g.put_extension_trailer) ||
            !library.find("EGifCloseFile", g.close_file) || !library.find("EGifGCBToExtension", g.gcb_to_extension) ||
            !library.find("EGifPutExtension", g.put_extension) || !library.find("EGifPutImageDesc", g.put_image_desc) ||
            !library.find("EGifPutLine", g.put_line)) {
            g.failure = library.failure();
            g.open = nullptr;
        }
        return g;
    }();
    return loaded;
}

// giflib's output: the recording's sink, which keeps why a write failed.
int write_out(GifFileType* gif, const GifByteType* bytes, int length) {
    return static_cast<DescriptorSink*>(gif->UserData)->put(bytes, static_cast<std::size_t>(length)) ? length : 0;
}

}  // namespace

GifRecorder::GifRecorder(std::string path)
    : path_(std::move(path)), file_(std::make_unique<FileReplacement>(path_)), run_(kPixels, 0), latest_(kPixels, 0) {
    if (!file_->ok()) {
        error_ = file_->error();
        file_.reset();
        return;
    }
    if (giflib().open == nullptr) {
        error_ = "cannot write " + path_ + ": " + giflib().failure;
        file_.reset();
        return;
    }
    sink_ = std::make_unique<DescriptorSink>(file_->fd());
    int open_error = 0;
    gif_ = giflib().open(sink_.get(), write_out, &open_error);
    if (gif_ == nullptr) {
        fail(open_error);
        return;
    }
    giflib().set_gif_version(gif_, true);
    std::array<GifColorType, kPalette.size()> colours;
    for (std::size_t i = 0; i < kPalette.size(); ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    ColorMapObject* map = giflib().make_map_object(static_cast<int>(colours.size()), colours.data());
    if (map == nullptr) {
        fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        return;
    }
    const int described = giflib().put_screen_desc(gif_, kWidthPx, kHeightPx, 8, 0, map);
    giflib().free_map_object(map);
    // Loop count 0: forever.
    static const GifByteType kLoopForever[] = {1, 0, 0};
    put(described) && put(giflib().put_extension_leader(gif_, APPLICATION_EXT_FUNC_CODE)) &&
        put(giflib().put_extension_block(gif_, 11, "NETSCAPE2.0")) &&
        put(giflib().put_extension_block(gif_, 3, kLoopForever)) && put(giflib().put_extension_trailer(gif_));
}

GifRecorder::~GifRecorder() {
    // Closing is the only way giflib frees its encoder; the claim then throws the file away.
    if (gif_ != nullptr) giflib().close_file(gif_, nullptr);
}

void GifRecorder::frame(const Framebuffer& fb, double seconds) {
    if (gif_ == nullptr) return;
    const long long slot = slots_by(seconds);
    if (latest_slot_ < 0) {
        latest_slot_ = slot;
    } else if (slot > latest_slot_) {
        show_latest_until(slot);
        if (gif_ == nullptr) return;
        latest_slot_ = slot;
    }
    // Kept on every call: any call may turn out to be the last before the next slot.
    std::memcpy(latest_.data(), fb.data(), kPixels);
}

bool GifRecorder::finish(double hold_seconds) {
    if (gif_ == nullptr) return ok();
    latest_slot_ = std::max(latest_slot_, 0LL);
    show_latest_until(latest_slot_ + std::max(slots_by(hold_seconds), 1LL));
    if (gif_ != nullptr) write_run();
    if (gif_ == nullptr) return false;
    int close_error = 0;
    if (giflib().close_file(std::exchange(gif_, nullptr), &close_error) == GIF_ERROR || !sink_->flush()) {
        fail(close_error);
    } else if (!file_->seal()) {
        error_ = file_->error();
        file_.reset();
    }
    return ok();
}

bool GifRecorder::commit() {
    if (!finish() || file_ == nullptr) return ok();
    if (!file_->commit()) error_ = file_->error();
    file_.reset();
    return ok();
}

void GifRecorder::add_to(CommitSet& set) {
    if (ok() && gif_ == nullptr && file_ != nullptr) set.replace(*file_);
}

// The latest picture fills the slots from latest_slot_ up to `slot`: it lengthens the run if it
// is the run's picture, else the run is written and the latest picture starts the next one.
void GifRecorder::show_latest_until(long long slot) {
    const long long slots = slot - latest_slot_;
    if (run_slots_ > 0 && latest_ == run_) {
        run_slots_ += slots;
        return;
    }
    if (run_slots_ > 0) {
        write_run();
        run_rect_ = changed_rect(run_.data(), latest_.data());
    }
    std::swap(run_, latest_);
    run_slots_ = slots;
}

void GifRecorder::write_run() {
    Rect rect = run_rect_;
    for (long long left = run_slots_; left > 0 && gif_ != nullptr; left -= kMaxSlotsPerFrame) {
        write_frame(rect, static_cast<int>(std::min(left, kMaxSlotsPerFrame) * kCentisecondsPerSlot));
        // The rest of a long hold changes nothing: one pixel written again as it is.
        rect = {0, 0, 0, 0};
    }
}

void GifRecorder::write_frame(const Rect& rect, int delay_cs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const int length = static_cast<int>(giflib().gcb_to_extension(&control, extension));
    const int width = rect.width();
    const int height = rect.height();
    if (!put(giflib().put_extension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension)) ||
        !put(giflib().put_image_desc(gif_, rect.x1, rect.y1, width, height, false, nullptr))) {
        return;
    }
    // EGifPutLine masks the line in place, so each row goes through a copy.
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = rect.y1; y <= rect.y2; ++y) {
        const auto row = run_.begin() + static_cast<std::ptrdiff_t>(y) * kWidthPx + rect.x1;
        std::copy(row, row + width, line.begin());
        if (!put(giflib().put_line(gif_, line.data(), width))) return;
    }
}

bool GifRecorder::put(int giflib_result) {
    if (giflib_result != GIF_ERROR) return true;
    fail(gif_->Error);
    return false;
}

void GifRecorder::fail(int giflib_error) {
    // The system's reason for a write that failed, not giflib's "Write Error".
    const char* text = giflib().error_string(giflib_error);
    const std::string reason = sink_ != nullptr && sink_->error() != 0    ? std::strerror(sink_->error())
                               : giflib_error == E_GIF_ERR_NOT_ENOUGH_MEM ? "out of memory"
                               : text != nullptr                          ? text
                                                 : "giflib error " + std::to_string(giflib_error);
    error_ = "cannot write " + path_ + ": " + reason;
    // Closing is the only way giflib frees its encoder; what it reports then adds nothing.
    if (gif_ != nullptr) giflib().close_file(std::exchange(gif_, nullptr), nullptr);
    // The unfinished file goes; an earlier file of the name stays as it was.
    file_.reset();
}

}  // namespace gfx

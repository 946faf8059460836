#include "app/session.h"

#include <iostream>

#include "media/screenshot.h"
#include "platform/device.h"

namespace gfx {

Session::Session(std::string record) : record_(std::move(record)) {}

void Session::begin() {
    if (record_.empty() || recorder_ != nullptr) return;
    recorder_ = std::make_unique<GifRecorder>(record_);
    if (!recorder_->ok()) {
        std::cerr << "curvisca: " << recorder_->error() << '\n';
        recorder_.reset();
        throw Stop{1};
    }
}

void Session::shown(const Framebuffer& fb, double seconds) {
    if (recorder_ == nullptr) return;
    recorder_->frame(fb, seconds);
    if (recorder_->ok()) return;
    // Said at once; the session goes on unrecorded, and its exit status tells of the loss.
    std::cerr << "curvisca: " << recorder_->error() << "; recording stopped\n";
    recorder_.reset();
    failed_ = true;
}

std::string Session::screenshot(const Framebuffer& fb) {
    const ScreenshotOutcome outcome = save_screenshot(fb);
    std::cerr << "curvisca: " << outcome.line << '\n';
    return outcome.name.empty() ? outcome.line : outcome.name;
}

bool Session::finish() {
    if (recorder_ == nullptr) return !failed_;
    const bool written = recorder_->finish();
    if (!written) std::cerr << "curvisca: " << recorder_->error() << '\n';
    recorder_.reset();
    return written;
}

}  // namespace gfx

#include "headless/headless_device.h"

#include "headless/stop_signals.h"
#include "media/gif_recorder.h"
#include "platform/pace.h"

namespace gfx {

namespace {

// How long a screen waiting for a key is shown in a recording before the key is typed.
constexpr double kKeySeconds = 0.6;

}  // namespace

HeadlessDevice::HeadlessDevice(KeySource& keys, HeadlessHost& host) : keys_(keys), host_(host) {}

void HeadlessDevice::open() { host_.begin(); }

void HeadlessDevice::close(const Framebuffer& fb) {
    host_.last_screen(fb);
    host_.shown(fb, clock_s_);
}

void HeadlessDevice::advance(const Framebuffer& fb, double seconds) {
    if (host_.recording()) {
        host_.shown(fb, clock_s_);
        clock_s_ += seconds;
    }
    // A signal that came while the screen was shown ends the run on that screen.
    stop_if_signalled(fb);
}

void HeadlessDevice::stop_if_signalled(const Framebuffer& fb) {
    const int signal = caught_stop_signal();
    if (signal == 0) return;
    close(fb);
    throw Stop{0, signal};
}

void HeadlessDevice::delay(Framebuffer& fb, KeyQueue&, int ms) { advance(fb, ms / 1000.0); }

void HeadlessDevice::figure_begin(long long passes) {
    pass_s_ = 1.0 / passes_per_second(passes, 1.0);
    if (host_.recording()) host_.figure_begin(case_, clock_s_, static_cast<double>(passes) * pass_s_);
}

void HeadlessDevice::figure_pass(Framebuffer& fb, KeyQueue&) {
    if (host_.recording()) {
        // A pass that stays within one of the recorder's samples adds nothing to the recording.
        const double before = clock_s_;
        clock_s_ += pass_s_;
        const double rate = GifRecorder::kSlotsPerSecond;
        if (static_cast<long long>(clock_s_ * rate) != static_cast<long long>(before * rate)) host_.shown(fb, clock_s_);
    }
    stop_if_signalled(fb);
}

void HeadlessDevice::type_next(const Framebuffer& fb, KeyQueue& keys) {
    stop_if_signalled(fb);
    // Taken only now, so that a script from a pipe is read as the program goes.
    const std::optional<Keystroke> key = keys_.next();
    stop_if_signalled(fb);
    if (!key) {
        close(fb);
        throw Stop{0};
    }
    advance(fb, kKeySeconds);
    host_.before_key(fb);
    keys.push(*key);
}

}  // namespace gfx

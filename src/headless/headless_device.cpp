#include "headless/headless_device.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "headless/stop_signals.h"
#include "media/gif_recorder.h"
#include "media/png.h"
#include "platform/pace.h"

namespace gfx {

namespace {

// How long a screen waiting for a key is shown in a recording before the key is typed.
constexpr double kKeySeconds = 0.6;

}  // namespace

HeadlessDevice::HeadlessDevice(HeadlessOptions options, Host& host) : options_(std::move(options)), host_(host) {}

void HeadlessDevice::open() { host_.begin(); }

void HeadlessDevice::close(const Framebuffer& fb) {
    if (!options_.png.empty()) save(fb, options_.png);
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
    throw Stop{stop_signal_exit_code(signal)};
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
    if (next_ == options_.keys.size()) {
        close(fb);
        throw Stop{0};
    }
    advance(fb, kKeySeconds);
    if (!options_.frames_dir.empty()) {
        // One frame a key at most: numbers as wide as the count of keys sort in order as text.
        const std::size_t width = std::max<std::size_t>(4, std::to_string(options_.keys.size()).size());
        std::string number = std::to_string(++frames_written_);
        number.insert(0, width - std::min(width, number.size()), '0');
        save(fb, options_.frames_dir + "/" + number + ".png");
    }
    keys.push(options_.keys[next_++]);
}

void HeadlessDevice::save(const Framebuffer& fb, const std::string& path) const {
    std::string error;
    if (!write_png(fb, path, error)) {
        std::cerr << "curvisca: " << error << '\n';
        throw Stop{1};
    }
}

}  // namespace gfx

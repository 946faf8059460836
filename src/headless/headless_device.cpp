#include "headless/headless_device.h"

#include <utility>

#include "media/gif_recorder.h"
#include "platform/pace.h"
#include "session/stop_signals.h"

namespace gfx {

namespace {

// How long a screen waiting for a key is shown in a recording before the key is typed.
constexpr double kKeySeconds = 0.6;

}  // namespace

HeadlessDevice::HeadlessDevice(KeySource& keys, Host& host) : keys_(keys), host_(host) {}

void HeadlessDevice::bind(Framebuffer& fb, KeyQueue& keys) {
    fb_ = &fb;
    keys_queue_ = &keys;
}

void HeadlessDevice::open() { host_.begin(); }

void HeadlessDevice::close(const Framebuffer& fb) {
    host_.last_screen(fb);
    host_.shown(fb, clock_s_);
}

void HeadlessDevice::poll(Framebuffer& fb, KeyQueue& keys) {
    bind(fb, keys);
    loop_.poll();
}

void HeadlessDevice::wait(Framebuffer& fb, KeyQueue& keys) {
    bind(fb, keys);
    loop_.wait_for_key();
}

void HeadlessDevice::animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) {
    bind(fb, keys);
    loop_.animate(animation);
}

void HeadlessDevice::delay(Framebuffer& fb, KeyQueue& keys, int ms) {
    bind(fb, keys);
    loop_.pause(ms / 1000.0);
}

double HeadlessDevice::refresh_s() { return 1.0 / GifRecorder::kSlotsPerSecond; }

void HeadlessDevice::present() {
    if (host_.recording()) host_.shown(*fb_, clock_s_);
    fb_->mark_shown();
}

void HeadlessDevice::stop_if_signalled() {
    const int signal = caught_stop_signal();
    if (signal == 0) return;
    close(*fb_);
    throw Stop{0, signal};
}

void HeadlessDevice::advance_to(double seconds) {
    if (needs_present()) present();
    clock_s_ = seconds;
    // A signal that came while the screen was shown ends the run on that screen.
    stop_if_signalled();
}

void HeadlessDevice::read_next_step() {
    stop_if_signalled();
    // Taken only now, so that a script from a pipe is read as the program goes.
    next_step_ = keys_.next();
    stop_if_signalled();
    if (!next_step_) {
        close(*fb_);
        throw Stop{0};
    }
    step_due_s_ = clock_s_ + (next_step_->is_wait() ? next_step_->wait_s : kKeySeconds);
}

void HeadlessDevice::take_input() {
    if (loop_.looking_for_key() && keys_queue_->empty()) sleep(kNever);
}

void HeadlessDevice::sleep(double until_s) {
    if (!loop_.looking_for_key()) {
        advance_to(until_s);
        return;
    }
    for (;;) {
        if (!next_step_) read_next_step();
        if (until_s < step_due_s_) {
            advance_to(until_s);
            return;
        }
        advance_to(step_due_s_);
        const ScriptStep step = *std::exchange(next_step_, std::nullopt);
        // A wait over, the next step follows from its end.
        if (step.is_wait()) continue;
        host_.before_key(*fb_);
        keys_queue_->push(step.key);
        return;
    }
}

void HeadlessDevice::live_sound(const sound::LiveFigure* figure) {
    if (host_.recording()) host_.live_sound(figure, clock_s_);
}

void HeadlessDevice::figure_begin(long long passes, const sound::FigureCase& figure) {
    pass_s_ = 1.0 / passes_per_second(passes, 1.0);
    if (host_.recording()) host_.figure_begin(figure, clock_s_, static_cast<double>(passes) * pass_s_);
}

void HeadlessDevice::figure_pass(Framebuffer& fb, KeyQueue& keys) {
    bind(fb, keys);
    if (host_.recording()) {
        // A pass that stays within one of the recorder's samples adds nothing to the recording.
        const double before = clock_s_;
        clock_s_ += pass_s_;
        const double rate = GifRecorder::kSlotsPerSecond;
        if (static_cast<long long>(clock_s_ * rate) != static_cast<long long>(before * rate)) host_.shown(fb, clock_s_);
    }
    stop_if_signalled();
}

}  // namespace gfx

#include "desktop/desktop_device.h"

#include <SDL.h>

#include <string>

#include "desktop/desktop_exit.h"
#include "desktop/display_loss.h"
#include "desktop/scaling.h"
#include "desktop/window_signals.h"
#include "platform/diagnostic.h"
#include "sound/sample_format.h"

namespace gfx {

namespace {

using Seconds = std::chrono::duration<double>;

// The animation whose frames the host draws.
class HostAnimation final : public Animation {
public:
    explicit HostAnimation(const curvisca_host& host) : host_(host) {}
    void frame(double seconds) override { host_.frame(host_.context, seconds); }

private:
    const curvisca_host& host_;
};

}  // namespace

DesktopDevice::DesktopDevice(const curvisca_desktop_options& options, const curvisca_host& host)
    : options_(options),
      host_(host),
      audio_(options.sound != 0),
      capture_(options.capture != nullptr ? options.capture : "") {
    end_at_once_on_signals();
}

DesktopDevice::~DesktopDevice() { shut_down(); }

void DesktopDevice::probe() {
    display_ = seek_display();
    end_on_lost_display(host_);
    display_found_ = true;
}

void DesktopDevice::quit() {
    const int signal = caught_end_signal();
    if (signal != 0) host_.stopped_by(host_.context, signal);
    throw DesktopExit{0};
}

void DesktopDevice::open() {
    // Opened without the detecting probe first, the display is sought here.
    if (!display_found_) probe();
    const OpeningScale scale = opening_scale(options_.scale, display_.usable_width_px, display_.usable_height_px);
    if (scale.lowered_from != 0) {
        say("--scale " + std::to_string(scale.lowered_from) + " does not fit the display (" +
            std::to_string(display_.usable_width_px) + " x " + std::to_string(display_.usable_height_px) + "): scale " +
            std::to_string(scale.factor));
    }
    presenter_.open(WindowTitle::kName, scale.factor, options_.fullscreen != 0);
    SDL_StartTextInput();
    session_start_ = Clock::now();
}

void DesktopDevice::close() {
    host_.shown(host_.context, now_s());
    shut_down();
}

int DesktopDevice::capture(const float** samples, std::size_t* frames, double* rate_hz) {
    captured_.clear();
    const int state = options_.capture == nullptr ? CURVISCA_CAPTURE_NO_DEVICE : capture_.take(captured_);
    *samples = captured_.data();
    *frames = captured_.size() / 2;
    *rate_hz = state == CURVISCA_CAPTURE_ON ? capture_.rate_hz() : 0;
    return state;
}

int DesktopDevice::list_inputs() {
    std::vector<std::string> names;
    if (!DesktopCapture::names(names)) return 1;
    for (const std::string& name : names) host_.input_name(host_.context, name.c_str());
    return CURVISCA_GO_ON;
}

void DesktopDevice::shut_down() {
    capture_.close();
    audio_.close();
    presenter_.close();
    // SDL is left running until the process ends. Its waits send the window wake-up messages over
    // a second X connection, and one still on its way when the window is destroyed fails; SDL_Quit
    // would close that connection, read the failure, and Xlib's default handler would end the
    // program with an X error. The window is gone either way, and so is everything at exit.
}

void DesktopDevice::animate() {
    HostAnimation animation(host_);
    loop_.animate(animation);
}

double DesktopDevice::now_s() { return Seconds(Clock::now() - session_start_).count(); }

double DesktopDevice::refresh_s() { return Seconds(display_.refresh).count(); }

bool DesktopDevice::key_waiting() { return host_.key_waiting(host_.context) != 0; }

bool DesktopDevice::needs_present() { return presenter_.exposed() || host_.changed(host_.context) != 0; }

void DesktopDevice::present() {
    presenter_.present(host_.pixels(host_.context));
    host_.shown(host_.context, now_s());
}

void DesktopDevice::live_sound(bool on) {
    live_ = on;
    if (!on) {
        if (live_heard_) audio_.fade_out();
        live_heard_ = false;
        return;
    }
    feed_live_sound();
}

void DesktopDevice::feed_live_sound() {
    if (!live_ || !audio_.on()) return;
    // Enough for a few frames of the display, so that a change is heard within them.
    constexpr std::size_t kAheadFrames = sound::kSampleRate / 20;
    const std::size_t queued = audio_.queued_frames();
    if (queued >= kAheadFrames) return;
    const std::int16_t* samples = nullptr;
    host_.live_frames(host_.context, kAheadFrames - queued, &samples);
    audio_.stream(samples, kAheadFrames - queued, !live_heard_);
    live_heard_ = true;
}

void DesktopDevice::toggle_sound() {
    audio_.toggle();
    live_heard_ = false;
    if (live_) feed_live_sound();
    if (!audio_.on()) return;
    const double into_s = now_s() - loop_.figure_start_s();
    if (into_s < loop_.figure_length_s()) play_figure(into_s);
}

void DesktopDevice::play_figure(double from_s) {
    const std::int16_t* samples = nullptr;
    const std::size_t frames = host_.figure_sound(host_.context, from_s, &samples);
    audio_.play(samples, frames);
}

void DesktopDevice::figure_begin(long long passes) {
    const double length_s = loop_.figure_begin(passes, options_.speed);
    host_.figure_started(host_.context, loop_.figure_start_s(), length_s);
    if (audio_.on()) play_figure(0);
}

}  // namespace gfx

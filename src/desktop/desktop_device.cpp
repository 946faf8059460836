#include "desktop/desktop_device.h"

#include <SDL.h>

#include <string>

#include "desktop/desktop_exit.h"
#include "desktop/display_loss.h"
#include "desktop/scaling.h"
#include "desktop/window_signals.h"
#include "platform/diagnostic.h"

namespace gfx {

namespace {

using Seconds = std::chrono::duration<double>;

// How long a figure drawn at full speed may go without looking at the window's events.
constexpr auto kEventInterval = std::chrono::milliseconds(16);

}  // namespace

DesktopDevice::DesktopDevice(const curvisca_desktop_options& options, const curvisca_host& host)
    : options_(options), host_(host), audio_(options.sound != 0) {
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
    host_.shown(host_.context, Seconds(Clock::now() - session_start_).count());
    shut_down();
}

void DesktopDevice::shut_down() {
    audio_.close();
    presenter_.close();
    // SDL is left running until the process ends. Its waits send the window wake-up messages over
    // a second X connection, and one still on its way when the window is destroyed fails; SDL_Quit
    // would close that connection, read the failure, and Xlib's default handler would end the
    // program with an X error. The window is gone either way, and so is everything at exit.
}

void DesktopDevice::present() {
    presenter_.present(host_.pixels(host_.context));
    last_present_ = Clock::now();
    host_.shown(host_.context, Seconds(last_present_ - session_start_).count());
}

void DesktopDevice::present_if_changed() {
    if (presenter_.exposed() || host_.changed(host_.context) != 0) present();
}

void DesktopDevice::toggle_sound() {
    audio_.toggle();
    if (!audio_.on()) return;
    const double into_s = Seconds(Clock::now() - figure_start_).count();
    if (into_s < pace_.length_s()) play_figure(into_s);
}

void DesktopDevice::play_figure(double from_s) {
    const std::int16_t* samples = nullptr;
    const std::size_t frames = host_.figure_sound(host_.context, from_s, &samples);
    audio_.play(samples, frames);
}

void DesktopDevice::poll() {
    looking_for_key_ = true;
    take_events();
    // The title screen polls in a tight loop: showing every change would only burn time.
    if (Clock::now() - last_present_ >= display_.refresh) present_if_changed();
}

void DesktopDevice::wait() {
    looking_for_key_ = true;
    present_if_changed();
    wait_until(Clock::time_point::max(), Until::kKey);
}

void DesktopDevice::delay(int ms) {
    looking_for_key_ = false;
    present_if_changed();
    wait_until(Clock::now() + std::chrono::milliseconds(ms), Until::kDeadline);
}

void DesktopDevice::figure_begin(long long passes) {
    looking_for_key_ = false;
    figure_start_ = Clock::now();
    pace_.begin(passes, options_.speed);
    host_.figure_started(host_.context, Seconds(figure_start_ - session_start_).count(), pace_.length_s());
    if (audio_.on()) play_figure(0);
}

void DesktopDevice::figure_pass() {
    pace_.pass_drawn();
    const Clock::time_point now = Clock::now();
    if (now - last_events_ >= kEventInterval) take_events();
    if (now - last_present_ >= display_.refresh) present_if_changed();
    if (pace_.ahead(Seconds(now - figure_start_).count(), Seconds(display_.refresh).count())) {
        wait_until(figure_start_ + std::chrono::duration_cast<Clock::duration>(Seconds(pace_.due_s())),
                   Until::kDeadline);
    }
}

}  // namespace gfx

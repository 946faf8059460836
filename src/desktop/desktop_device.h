#pragma once

#include <chrono>
#include <vector>

#include "desktop/desktop_audio.h"
#include "desktop/display.h"
#include "desktop/presenter.h"
#include "desktop/sdl_keys.h"
#include "desktop/title.h"
#include "platform/module_abi.h"
#include "platform/pace.h"

union SDL_Event;

namespace gfx {

// The screen in a desktop window, with each call of the program's device as module_abi.h gives
// it (what the window does is listed in module.cpp). Waits sleep in SDL's event loop. Closing
// the window and the end signals end the program as a headless run ends (window_signals.h); a
// display that cannot be had or a window that fails ends it with 1 after one line on stderr, and
// a display lost ends it through the host (display_loss.h). The picture, the key buffer, the
// recording, the screenshots and each figure's sound are the host's, reached only through `host`.
class DesktopDevice {
public:
    DesktopDevice(const curvisca_desktop_options& options, const curvisca_host& host);
    ~DesktopDevice();
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void probe();
    void open();
    void close();
    void poll();
    void wait();
    void delay(int ms);
    void figure_begin(long long passes);
    void figure_pass();

private:
    using Clock = std::chrono::steady_clock;

    // What a wait ends at besides its deadline.
    enum class Until { kDeadline, kKey };

    // Ends the session as closing the window does, telling the host the end signal behind it.
    [[noreturn]] void quit();
    void present();
    void present_if_changed();
    void shut_down();
    void toggle_sound();
    // Plays the current figure's sound from `from_s` into it.
    void play_figure(double from_s);

    // events.cpp: the window's events and the one place the window sleeps.
    void take_events();
    void handle(const SDL_Event& event);
    void push_keys(const std::vector<Keystroke>& keys);
    // Takes the window's events until `deadline` (Clock::time_point::max(): none) or, with
    // Until::kKey, until a key waits in the buffer, whichever comes first. What the events
    // change is presented at once. Besides them the window wakes only when something is due:
    // the title's return, the end of the sound, when the audio device is closed; with nothing
    // due it sleeps without a timeout.
    void wait_until(Clock::time_point deadline, Until until);

    curvisca_desktop_options options_;
    curvisca_host host_;
    KeyTranslator translator_;
    Presenter presenter_;
    WindowTitle title_;
    DesktopAudio audio_;
    FigurePace pace_;
    bool display_found_ = false;
    // The program looks for a key (poll, wait) rather than drawing or pausing: only then is a
    // held key's repeat taken.
    bool looking_for_key_ = false;
    Display display_;
    Clock::time_point session_start_{};
    Clock::time_point last_present_{};
    Clock::time_point last_events_{};
    Clock::time_point figure_start_{};
};

}  // namespace gfx

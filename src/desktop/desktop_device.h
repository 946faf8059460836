#pragma once

#include <chrono>
#include <vector>

#include "desktop/desktop_audio.h"
#include "desktop/desktop_capture.h"
#include "desktop/display.h"
#include "desktop/presenter.h"
#include "desktop/sdl_keys.h"
#include "desktop/title.h"
#include "platform/frame_loop.h"
#include "platform/module_abi.h"

union SDL_Event;

namespace gfx {

// The screen in a desktop window, with each call of the program's device as module_abi.h gives
// it (what the window does is listed in module.cpp). Every wait, pause, figure's pace and
// animation goes through the one frame loop (platform/frame_loop.h); the window gives it its
// clock, its presents, its events and its sleep in SDL's event loop. Closing the window and the
// end signals end the program as a headless run ends (window_signals.h); a display that cannot
// be had or a window that fails ends it with 1 after one line on stderr, and a display lost ends
// it through the host (display_loss.h). The picture, the key buffer, the recording, the
// screenshots, each figure's sound and each frame of an animation are the host's, reached only
// through `host`.
class DesktopDevice final : private FrameFront {
public:
    DesktopDevice(const curvisca_desktop_options& options, const curvisca_host& host);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void probe();
    void open();
    void close();
    void poll() { loop_.poll(); }
    void wait() { loop_.wait_for_key(); }
    void animate();
    void delay(int ms) { loop_.pause(ms / 1000.0); }
    void figure_begin(long long passes);
    void figure_pass() { loop_.figure_pass(); }
    // Seconds since the window opened.
    double session_s() { return now_s(); }
    // A live sound plays from now on, or has ended.
    void live_sound(bool on);
    // The sound card's input, as module_abi.h's capture gives it.
    int capture(const float** samples, std::size_t* frames, double* rate_hz);
    void capture_end() { capture_.close(); }
    // Hands the host the name of each input, with no window.
    int list_inputs();

private:
    using Clock = std::chrono::steady_clock;

    // What the loop asks of the window.
    double now_s() override;
    double refresh_s() override;
    void take_input() override;
    bool key_waiting() override;
    bool needs_present() override;
    void present() override;
    // In SDL's event loop, waking besides for input only when something of the window's own is
    // due: the title's return, the end of the sound, when the audio device is closed; with
    // nothing due it sleeps without a timeout.
    void sleep(double until_s) override;

    // Ends the session as closing the window does, telling the host the end signal behind it.
    [[noreturn]] void quit();
    void shut_down();
    void toggle_sound();
    // Plays the current figure's sound from `from_s` into it.
    void play_figure(double from_s);
    // Keeps the live sound queued a little ahead of what is heard.
    void feed_live_sound();
    void handle(const SDL_Event& event);
    void push_keys(const std::vector<Keystroke>& keys);

    curvisca_desktop_options options_;
    curvisca_host host_;
    KeyTranslator translator_;
    Presenter presenter_;
    WindowTitle title_;
    DesktopAudio audio_;
    DesktopCapture capture_;
    std::vector<float> captured_;
    FrameLoop loop_{*this};
    bool display_found_ = false;
    // A live sound plays, and whether the audio has begun to play it since the sound was switched on.
    bool live_ = false;
    bool live_heard_ = false;
    Display display_;
    Clock::time_point session_start_ = Clock::now();
};

}  // namespace gfx

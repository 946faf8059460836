#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "desktop/desktop_audio.h"
#include "desktop/sdl_keys.h"
#include "platform/module_abi.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace gfx {

// Thrown inside the module to end the program; the entry point turns it into the exit code
// that crosses to the host.
struct DesktopExit {
    int exit_code = 0;
};

// The screen in a desktop window, scaled by whole factors and letterboxed so that pixels stay
// square and sharp; in less room than the screen (a display under 640 x 480) it is shrunk to
// fit, nearest neighbour. A --scale too large for the display is lowered to fit, with one line
// on stderr. Waiting sleeps in the event loop; closing the window, SIGINT, SIGTERM or
// SIGHUP end the program with exit code 0, and while the display is sought they end it at
// once; a display that cannot be had (one line naming the display tried) or a window that
// fails ends it with 1 after one line on stderr. The window's own keys: Alt+Enter and F11
// toggle full screen, F12 has the host save a screenshot and shows in the title for two
// seconds what became of it, M switches the sound on and off: when on, each figure is heard
// while it is drawn, the sound the host computes for it. The picture, the key buffer, the
// recording and
// the screenshots are the host's, reached only through `host`.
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

    void present();
    void present_if_changed();
    void take_events();
    void sleep_until(Clock::time_point until);
    void handle(const SDL_Event& event);
    void push_keys(const std::vector<Keystroke>& keys);
    void toggle_fullscreen();
    void toggle_sound();
    // Plays the current figure's sound from `from_s` into it.
    void play_figure(double from_s);
    // Until `until`, or a key arrives, lets the sound play out; then closes the audio device.
    void finish_sound();
    void show_in_title(const char* message);
    void restore_title_when_due();
    void shut_down();

    curvisca_desktop_options options_;
    curvisca_host host_;
    KeyTranslator translator_;
    Clock::time_point session_start_{};
    bool sdl_ready_ = false;
    SDL_Window* window_ = nullptr;
    bool shown_ = false;
    bool exposed_ = false;
    // The picture last presented, and the surface it went to; a present sends only what differs.
    std::vector<std::uint8_t> last_shown_;
    const SDL_Surface* last_surface_ = nullptr;
    int last_width_px_ = 0;
    int last_height_px_ = 0;
    int usable_w_ = 0;
    int usable_h_ = 0;
    Clock::duration refresh_{};
    Clock::time_point last_present_{};
    Clock::time_point last_events_{};
    Clock::time_point figure_start_{};
    long long figure_passes_ = 0;
    double pass_rate_ = 0;
    double figure_length_s_ = 0;
    DesktopAudio audio_;
    // When the title shows what F12 did, the time it comes back to the program's name.
    Clock::time_point title_until_{};
};

}  // namespace gfx

#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "gfx/device.h"
#include "gfx/window_options.h"

struct SDL_Window;
union SDL_Event;

namespace gfx {

class GifRecorder;
class KeyTranslator;

// The screen in a desktop window, scaled by whole factors and letterboxed so that pixels stay
// square and sharp. Waiting sleeps in the event loop; closing the window, SIGINT or SIGTERM
// throws Stop{0}; a display that cannot be had or a window that fails throws Stop{1} after one
// line on stderr. The window's own keys: Alt+Enter and F11 toggle full screen, F12 saves a
// screenshot as curvisca-NNNN.png in the current folder.
class WindowDevice final : public Device {
public:
    explicit WindowDevice(WindowOptions options);
    ~WindowDevice() override;
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    void probe() override;
    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override;
    void wait(Framebuffer& fb, KeyQueue& keys) override;
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void figure_begin(long long passes) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

private:
    using Clock = std::chrono::steady_clock;

    void present(Framebuffer& fb);
    void present_if_changed(Framebuffer& fb);
    void take_events(Framebuffer& fb, KeyQueue& keys);
    void sleep_until(Framebuffer& fb, KeyQueue& keys, Clock::time_point until);
    void handle(const SDL_Event& event, Framebuffer& fb, KeyQueue& keys);
    void toggle_fullscreen();
    void shut_down();

    WindowOptions options_;
    std::unique_ptr<KeyTranslator> translator_;
    std::unique_ptr<GifRecorder> recorder_;
    Clock::time_point session_start_{};
    bool sdl_ready_ = false;
    SDL_Window* window_ = nullptr;
    bool shown_ = false;
    bool exposed_ = false;
    int usable_w_ = 0;
    int usable_h_ = 0;
    Clock::duration refresh_{};
    Clock::time_point last_present_{};
    Clock::time_point last_events_{};
    Clock::time_point figure_start_{};
    long long figure_passes_ = 0;
    double pass_rate_ = 0;
};

}  // namespace gfx

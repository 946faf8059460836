#pragma once

#include <cstddef>
#include <string>

#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/host.h"

namespace gfx {

// How often the program made each call of its device, and the device its frame loop's.
struct CallCounts {
    long long probe = 0;
    long long open = 0;
    long long close = 0;
    long long poll = 0;
    long long wait = 0;
    long long delay = 0;
    long long delay_ms = 0;
    long long animate = 0;
    long long keys_wanted = 0;
    long long text_drawn = 0;
    long long figure_begin = 0;
    long long passes_announced = 0;
    long long figure_pass = 0;
    long long present = 0;
    long long sleep = 0;
};

// A device that shows nothing and only counts the calls it gets into `counts`, which must
// outlive it, as `host` must. Every call is here, with what a real front end does in it, so that
// a new one starts from this file: the device calls go through the frame loop, and the loop's
// calls are those a front end answers, here on a clock of the device's own, on which the host
// records what a display would show. Each time the program sleeps for a key, the next character
// of `keys` is typed as a plain key 0.6 s later; when they are used up, the program is stopped.
class CountingDevice final : public Device, private FrameFront {
public:
    CountingDevice(CallCounts& counts, std::string keys, Host& host);

    void probe() override;
    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override;
    void wait(Framebuffer& fb, KeyQueue& keys) override;
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) override;
    void keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) override;
    void text_drawn(const Framebuffer& fb, int x, int y, const Rect& box, std::uint8_t colour,
                    std::string_view text) override;
    void figure_begin(long long passes, const sound::FigureCase& figure) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

private:
    double now_s() override { return clock_s_; }
    double refresh_s() override;
    void take_input() override;
    bool key_waiting() override { return !keys_queue_->empty(); }
    bool needs_present() override { return fb_->dirty(); }
    void present() override;
    void sleep(double until_s) override;

    // The screen and key buffer of the call in progress, for the loop's calls.
    void bind(Framebuffer& fb, KeyQueue& keys);

    CallCounts& counts_;
    std::string keys_;
    std::size_t next_ = 0;
    Host& host_;
    FrameLoop loop_{*this};
    Framebuffer* fb_ = nullptr;
    KeyQueue* keys_queue_ = nullptr;
    double clock_s_ = 0;
};

}  // namespace gfx

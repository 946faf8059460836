#pragma once

#include <cstddef>
#include <string>

#include "platform/device.h"

namespace gfx {

// How often the program made each call of its device.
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
};

// A device that shows nothing and only counts the calls it gets into `counts`, which must
// outlive it. Each time the program sleeps for a key it types the next character of `keys` as a
// plain key; when they are used up, the default wait stops the program. Every call is here,
// with what a real front end does in it, so that a new one starts from this file.
class CountingDevice final : public Device {
public:
    CountingDevice(CallCounts& counts, std::string keys);

    void probe() override;
    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override;
    void wait(Framebuffer& fb, KeyQueue& keys) override;
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) override;
    void text_drawn(const Framebuffer& fb, int x, int y, const Rect& box, std::uint8_t colour,
                    std::string_view text) override;
    void animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) override;
    void figure_begin(long long passes, const sound::FigureCase& figure) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

private:
    CallCounts& counts_;
    std::string keys_;
    std::size_t next_ = 0;
};

}  // namespace gfx

#include "template/counting_device.h"

#include <utility>

namespace gfx {

CountingDevice::CountingDevice(CallCounts& counts, std::string keys) : counts_(counts), keys_(std::move(keys)) {}

// A real device makes sure a screen can be had (a display, a window system) without showing
// anything, and throws Stop{1} after one line on stderr when none can.
void CountingDevice::probe() { ++counts_.probe; }

// A real device opens its window here, and calls the Host's begin() if it records.
void CountingDevice::open() { ++counts_.open; }

// A real device shows the last picture, gives it to the Host, and closes its window.
void CountingDevice::close(const Framebuffer&) { ++counts_.close; }

// A real device takes the input that is there, at once, and puts the keys into the queue.
void CountingDevice::poll(Framebuffer&, KeyQueue&) { ++counts_.poll; }

// A real device shows the picture if it changed and sleeps until a key is in the queue.
void CountingDevice::wait(Framebuffer& fb, KeyQueue& keys) {
    ++counts_.wait;
    // Past the fixed keys the default wait stops the program.
    if (next_ == keys_.size()) return Device::wait(fb, keys);
    keys.push(Keystroke{keys_[next_++], 0});
}

// A real device shows the picture and pauses for `ms`, putting the keys typed meanwhile into
// the queue.
void CountingDevice::delay(Framebuffer&, KeyQueue&, int ms) {
    ++counts_.delay;
    counts_.delay_ms += ms;
}

// A real device may show which keys the screen takes (as the page's key strip does), or leave
// to its platform the keys outside them.
void CountingDevice::keys_wanted(const std::bitset<256>&, const std::bitset<256>&) { ++counts_.keys_wanted; }

// A real device may keep what the screen says, for a text twin (as the page does).
void CountingDevice::text_drawn(const Framebuffer&, int, int, const Rect&, std::uint8_t, std::string_view) {
    ++counts_.text_drawn;
}

// A real device runs the frame loop's animate (platform/frame_loop.h): a frame of `animation` at
// each refresh of its display until a key is in the queue. The default draws one frame and waits.
void CountingDevice::animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) {
    ++counts_.animate;
    Device::animate(fb, keys, animation);
}

// A real device paces the passes that follow with the frame loop's figure_begin, and plays the
// figure's sound, from its case, as long as it is drawn.
void CountingDevice::figure_begin(long long passes, const sound::FigureCase&) {
    ++counts_.figure_begin;
    counts_.passes_announced += passes;
}

// A real device shows the picture when the pace says a pass is due, and takes the input there.
void CountingDevice::figure_pass(Framebuffer&, KeyQueue&) { ++counts_.figure_pass; }

}  // namespace gfx

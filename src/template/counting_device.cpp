#include "template/counting_device.h"

#include <utility>

namespace gfx {

namespace {

// The display this device stands for, and how long after the program looks for a key its key
// comes.
constexpr double kRefreshS = 1.0 / 60;
constexpr double kKeyS = 0.6;

}  // namespace

CountingDevice::CountingDevice(CallCounts& counts, std::string keys, Host& host)
    : counts_(counts), keys_(std::move(keys)), host_(host) {}

// A real device makes sure a screen can be had (a display, a window system) without showing
// anything, and throws Stop{1} after one line on stderr when none can.
void CountingDevice::probe() { ++counts_.probe; }

// A real device opens its window here; the host's begin() starts the recording.
void CountingDevice::open() {
    ++counts_.open;
    host_.begin();
}

// A real device shows the last picture, gives it to the host, and closes its window.
void CountingDevice::close(const Framebuffer& fb) {
    ++counts_.close;
    host_.last_screen(fb);
    host_.shown(fb, clock_s_);
}

void CountingDevice::bind(Framebuffer& fb, KeyQueue& keys) {
    fb_ = &fb;
    keys_queue_ = &keys;
}

// The program's looks, waits, pauses and animations are the frame loop's, which calls the device
// back below for its clock, its presents, its input and its sleep.
void CountingDevice::poll(Framebuffer& fb, KeyQueue& keys) {
    ++counts_.poll;
    bind(fb, keys);
    loop_.poll();
}

void CountingDevice::wait(Framebuffer& fb, KeyQueue& keys) {
    ++counts_.wait;
    bind(fb, keys);
    loop_.wait_for_key();
}

void CountingDevice::delay(Framebuffer& fb, KeyQueue& keys, int ms) {
    ++counts_.delay;
    counts_.delay_ms += ms;
    bind(fb, keys);
    loop_.pause(ms / 1000.0);
}

void CountingDevice::animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) {
    ++counts_.animate;
    bind(fb, keys);
    loop_.animate(animation);
}

// A real device may show which keys the screen takes (as the page's key strip does), or leave
// to its platform the keys outside them.
void CountingDevice::keys_wanted(const std::bitset<256>&, const std::bitset<256>&) { ++counts_.keys_wanted; }

// A real device may keep what the screen says, for a text twin (as the page does).
void CountingDevice::text_drawn(const Framebuffer&, int, int, const Rect&, std::uint8_t, std::string_view) {
    ++counts_.text_drawn;
}

// The loop paces the passes that follow; the host gives the figure's sound, from its case, for as
// long as it is drawn (a real device plays it, Host::figure_sound).
void CountingDevice::figure_begin(long long passes, const sound::FigureCase& figure) {
    ++counts_.figure_begin;
    counts_.passes_announced += passes;
    const double length_s = loop_.figure_begin(passes, 1.0);
    host_.figure_begin(figure, loop_.figure_start_s(), length_s);
}

void CountingDevice::figure_pass(Framebuffer& fb, KeyQueue& keys) {
    ++counts_.figure_pass;
    bind(fb, keys);
    loop_.figure_pass();
}

// A real device gives its display's refresh, as measured or reported.
double CountingDevice::refresh_s() { return kRefreshS; }

// A real device takes its pending events here, at once, and puts the keys into the queue.
void CountingDevice::take_input() {}

// A real device puts the picture on its display (only what changed, see draw/changed_rect.h).
void CountingDevice::present() {
    ++counts_.present;
    host_.shown(*fb_, clock_s_);
    fb_->mark_shown();
}

// A real device sleeps until then, or until an event comes, taking it.
void CountingDevice::sleep(double until_s) {
    ++counts_.sleep;
    if (until_s != kNever) {
        clock_s_ = std::max(clock_s_, until_s);
        return;
    }
    // Past the fixed keys nobody types: the program is stopped.
    if (next_ == keys_.size()) throw Stop{0};
    clock_s_ += kKeyS;
    keys_queue_->push(Keystroke{keys_[next_++], 0});
}

}  // namespace gfx

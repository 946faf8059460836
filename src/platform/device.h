#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "draw/framebuffer.h"
#include "platform/animation.h"
#include "platform/capture.h"
#include "platform/key_queue.h"
#include "sound/figure_case.h"
#include "sound/live_tone.h"

namespace gfx {

// Thrown by the platform to end the program at once: the keys of a scripted run are used up,
// the window was closed, or a signal arrived. The entry point catches it and exits with the code.
struct Stop {
    int exit_code = 0;
    // The end signal (platform/end_signals.h) that ended a run otherwise ending well, or 0.
    int signal = 0;
};

// What stands behind the graphics surface: a window, or nothing at all for scripted runs.
// The surface owns the framebuffer and the key queue and hands them to every call; the device
// only shows the picture and feeds the queue. Calls come in this order: probe, open, then any
// of the others, then close. Every call does nothing unless a device says otherwise, so a
// stand-in overrides only what it uses; a wait that no device answers would never end, so the
// default wait stops the program.
class Device {
public:
    virtual ~Device() = default;

    // The detecting open: make sure a screen can be had, without showing anything.
    virtual void probe() {}
    // The screen is opened for good. A window may wait for the first picture before it appears.
    virtual void open() {}
    // Back to text mode: the picture in `fb` is the program's last.
    virtual void close(const Framebuffer& /*fb*/) {}

    // The program looks for a keystroke and none is waiting: take any input there is, at once.
    virtual void poll(Framebuffer& /*fb*/, KeyQueue& /*keys*/) {}
    // Nothing changes until a key arrives: show the picture and sleep until `keys` is not empty.
    virtual void wait(Framebuffer& /*fb*/, KeyQueue& /*keys*/) { throw Stop{0}; }
    // A pause of `ms` milliseconds; keys typed meanwhile go into `keys`.
    virtual void delay(Framebuffer& /*fb*/, KeyQueue& /*keys*/, int /*ms*/) {}
    // As wait, while the screen moves: `animation` draws a frame into `fb` at each refresh of the
    // display until a key arrives. A device that shows no time passing draws one frame.
    virtual void animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) {
        animation.frame(0);
        wait(fb, keys);
    }

    // The keys let through where the program looks for one, told each time they change: plain
    // characters by their code, extended keys by their scan code. A device can show them, or let
    // its platform act on the keys that the screen does not use.
    virtual void keys_wanted(const std::bitset<256>& /*plain*/, const std::bitset<256>& /*extended*/) {}
    // `text` was just drawn into `fb` in `colour` from (x, y) of the screen, its strokes all
    // within `box` (empty when clipped away): for a text twin of the screen, told what it says.
    virtual void text_drawn(const Framebuffer& /*fb*/, int /*x*/, int /*y*/, const Rect& /*box*/,
                            std::uint8_t /*colour*/, std::string_view /*text*/) {}

    // The sound of a screen that plays on while it waits (the exploration's) is `figure` from now
    // on; nullptr: it ends. A device that plays sound plays it, and hands it to its Host.
    virtual void live_sound(const sound::LiveFigure* /*figure*/) {}

    // The sound card's input, for a screen that shows it: appends the frames captured since the
    // call before to `into` (and sets its rate) and gives the capture's state. The first call
    // opens the input, which then captures until capture_end; a device that cannot capture gives
    // kNone. A device whose input fails says so in one line on stderr, once.
    virtual CaptureState capture(CapturedFrames& /*into*/) { return CaptureState::kNone; }
    virtual void capture_end() {}

    // A figure of about `passes` passes of `figure` starts (its case, for its sound); then one
    // call per pass, after the pass is drawn.
    virtual void figure_begin(long long /*passes*/, const sound::FigureCase& /*figure*/) {}
    virtual void figure_pass(Framebuffer& /*fb*/, KeyQueue& /*keys*/) {}
};

}  // namespace gfx

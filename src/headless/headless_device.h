#pragma once

// The headless front end, the reference the other front ends are compared with: the program
// with no display, typed at by a key script (its main is src/app's, --headless).
// Implemented (the features of every front end, as docs/architecture.md names them):
//  - script: whenever the program looks for a key (poll) or sleeps for one (wait) and none is
//    waiting, the next key of the script is taken from its KeySource and typed, 0.6 s later on
//    the device's clock, so that a script from a pipe is read as the program goes; when it is
//    used up, the program stops with exit code 0.
//  - frame-loop, animation: waits, pauses and animations through the frame loop on a clock of
//    the device's own; an animation draws 25 frames a second, the recording's rate.
//  - recording: GIF and WAV through the Host, on that clock, which runs as a window would at the
//    default pace: pauses last their length, figures take the window's time (and sound as long).
//  - last-screen, frames: the last screen and the screen just before each typed key, handed to
//    the Host, which writes them (--png, --frames).
//  - end-signals: the stop signals (see StopSignals) end the run at its next call as the end of
//    the script does, on the screen as it stands; exit-status through session/end_run.h.
// Missing: keys (no keyboard), display, pace (nothing waits: pauses and figures take no time),
// held-keys, sound (written, not played), screenshots, fullscreen, scaling, screen-texts.

#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/host.h"

namespace gfx {

// Where a scripted run's keys come from, one at a time as the program takes them.
class KeySource {
public:
    virtual ~KeySource() = default;
    // The next key or wait; nothing when the script is used up, or when a stop signal came while
    // the source waited for its input. Throws Stop after one line on stderr when the script
    // cannot be read or holds a fault.
    virtual std::optional<ScriptStep> next() = 0;
};

// Its waits, pauses and animations go through the frame loop on the device's own clock: a key
// of the script is typed 0.6 s after the program began to look for one, a wait of the script
// adds its time, and an animation fills that time with frames at the recording's 25 a second.
class HeadlessDevice final : public Device, private FrameFront {
public:
    // `keys` and `host` must outlive the device.
    HeadlessDevice(KeySource& keys, Host& host);

    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override;
    void wait(Framebuffer& fb, KeyQueue& keys) override;
    void animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) override;
    // Each call also looks for a stop signal (see StopSignals): one caught ends the run as a
    // finished script does.
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void live_sound(const sound::LiveFigure* figure) override;
    void figure_begin(long long passes, const sound::FigureCase& figure) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

private:
    // What the loop asks of the device: the clock is the recording's, the display the host.
    double now_s() override { return clock_s_; }
    double refresh_s() override;
    // Types the next key of the script at once.
    void take_input() override;
    bool key_waiting() override { return !keys_queue_->empty(); }
    bool needs_present() override { return fb_->dirty(); }
    void present() override;
    // The clock runs to `until_s`; while the program looks for a key, only as far as the moment
    // the next key of the script is typed, and then it is typed.
    void sleep(double until_s) override;

    void bind(Framebuffer& fb, KeyQueue& keys);
    void stop_if_signalled();
    // Moves the clock on to `seconds`, the screen shown until then.
    void advance_to(double seconds);
    // The program looks for a key: the next step of the script is read at once, a key to be typed
    // kKeySeconds later, a wait to end its seconds later; none left ends the run there.
    void read_next_step();

    KeySource& keys_;
    Host& host_;
    FrameLoop loop_{*this};
    Framebuffer* fb_ = nullptr;
    KeyQueue* keys_queue_ = nullptr;
    double clock_s_ = 0;
    double pass_s_ = 0;
    // The step read for the program, and when it is due: its key typed, or its wait over.
    std::optional<ScriptStep> next_step_;
    double step_due_s_ = 0;
};

}  // namespace gfx

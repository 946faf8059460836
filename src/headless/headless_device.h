#pragma once

// The headless front end, the reference the other front ends are compared with: the program
// with no display, typed at by a key script.
// What it implements:
//  - keys: whenever the program looks for a key (poll) or sleeps for one (wait) and none is
//    waiting, the next key of the script is typed; when the script is used up, the program
//    stops with exit code 0.
//  - `png`, the last screen, and `frames_dir`, the screen just before each typed key as
//    frames_dir/0001.png, 0002.png, ... with as many digits as the count of keys needs (at
//    least four), so that the names sort in order.
//  - recording (GIF and WAV, through the Host) on a clock of the device's own that runs as a
//    window would at the default pace: pauses last their length, figures are drawn at the
//    window's rate (and sound as long), and a screen waiting for a key is shown for 0.6 s.
//  - SIGTERM, SIGINT, SIGHUP and SIGPIPE (see StopSignals) end the run at its next call as the
//    end of the script does, on the screen as it stands (exit code 1 for SIGPIPE).
// What it lacks: nothing is shown or paced (pauses and figures take no time), no sound is
// played, only written; no screenshots and no window keys (F12, Alt+Enter, F11, M); probe has
// nothing to detect.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/host.h"

namespace gfx {

struct HeadlessOptions {
    std::vector<Keystroke> keys;
    std::string png;
    std::string frames_dir;
};

class HeadlessDevice final : public Device {
public:
    // `host` must outlive the device.
    HeadlessDevice(HeadlessOptions options, Host& host);

    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override { type_next(fb, keys); }
    void wait(Framebuffer& fb, KeyQueue& keys) override { type_next(fb, keys); }
    // Each call also looks for a stop signal (see StopSignals): one caught ends the run as a
    // finished script does.
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void figure_case(const sound::FigureCase& figure) override { case_ = figure; }
    void figure_begin(long long passes) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

private:
    void type_next(const Framebuffer& fb, KeyQueue& keys);
    void stop_if_signalled(const Framebuffer& fb);
    void save(const Framebuffer& fb, const std::string& path) const;
    // Moves the recording's clock on, giving the host the screen as it was until then.
    void advance(const Framebuffer& fb, double seconds);

    HeadlessOptions options_;
    Host& host_;
    std::size_t next_ = 0;
    int frames_written_ = 0;
    double clock_s_ = 0;
    double pass_s_ = 0;
    sound::FigureCase case_;
};

}  // namespace gfx

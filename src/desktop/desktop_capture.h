#pragma once

#include <SDL_audio.h>

#include <string>
#include <vector>

#include "platform/module_abi.h"

namespace gfx {

// The sound card's input, through SDL's audio capture: two channels of 32-bit float at the
// rate the device gives (48 kHz asked for), queued by SDL's audio thread and taken by the main
// thread at each look, so that nothing of the program runs on the audio thread. Opened at the
// first look, closed by close(). An input that has one channel, that cannot be found, or that
// fails is said once on stderr, in one line, and stays so until closed.
class DesktopCapture {
public:
    // `name`: the input to open, empty for the default one.
    explicit DesktopCapture(std::string name);
    ~DesktopCapture();
    DesktopCapture(const DesktopCapture&) = delete;
    DesktopCapture& operator=(const DesktopCapture&) = delete;

    // The frames captured since the look before, interleaved, into `frames` (replacing what was
    // there); gives a CURVISCA_CAPTURE_ state.
    int take(std::vector<float>& frames);
    double rate_hz() const { return obtained_.freq; }
    void close();

    // The names of the inputs SDL finds, or false after one line on stderr.
    static bool names(std::vector<std::string>& out);

private:
    int open();
    int fail(int state, const std::string& line);

    std::string name_;
    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    // A state other than ON once the input has failed, until closed.
    int failed_ = CURVISCA_CAPTURE_ON;
};

}  // namespace gfx

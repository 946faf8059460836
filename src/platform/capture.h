#pragma once

#include <vector>

namespace gfx {

// What the sound card's input is doing, as the device that captures it tells the screen.
enum class CaptureState {
    kNone,      // this device has no capture, or none was asked for
    kOn,        // capturing two channels
    kMono,      // the input has one channel only: no figure can be made of it
    kNoDevice,  // no input device was found (or none of the name asked for)
    kFailed,    // the device was found but failed to open or to go on
};

// The frames a capture has given since it was last asked: the left channel (x) and the right
// (y), as fractions of full scale, `rate_hz` frames a second.
struct CapturedFrames {
    double rate_hz = 0;
    std::vector<float> x;
    std::vector<float> y;
};

}  // namespace gfx

#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/reading.h"
#include "media/recording.h"
#include "platform/capture.h"

namespace gfx {

// What the exploration shows in place of its own figure: two signals, from a recording played
// once on the device's clock (from the moment it is first looked at, as a tape, on whether it is
// shown or not, and held at its last frame once played), or from the sound card's input, live.
class SignalInput {
public:
    // A recording, named `name` on the screen.
    SignalInput(Recording recording, std::string name);
    // The sound card's input, as the device captures it.
    SignalInput();

    bool live() const { return live_; }
    const std::string& name() const { return name_; }
    double rate_hz() const { return rate_hz_; }
    // Takes the input up to `seconds` on the device's clock: a recording played that far, what
    // the sound card gave since. Gives whether any frame came.
    bool advance(double seconds);
    // The frames held, the last one the latest: a recording's played part, or the last seconds
    // of the sound card's.
    analysis::StereoSamples samples() const;
    std::size_t frames() const;
    // A recording's length, and whether it has been played to its end (a live input never is).
    double length_s() const;
    bool ended() const { return !live_ && played_ == recording_.frames(); }
    // The sound card's input is let go while the input is not looked at (the figure shown, the
    // exploration left): its frames are dropped, and the next look opens it again. A recording
    // plays on.
    void let_go();
    // What the sound card's input is doing; kOn for a recording.
    CaptureState state() const { return state_; }

private:
    bool live_;
    std::string name_;
    Recording recording_;
    double rate_hz_ = 0;
    // The device's clock when the input was first looked at, and the frames of a recording played.
    std::optional<double> start_s_;
    std::size_t played_ = 0;
    // The sound card's frames: its last few seconds, as they came.
    CapturedFrames captured_;
    CaptureState state_ = CaptureState::kOn;
};

}  // namespace gfx

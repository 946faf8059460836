#pragma once

#include <cstdint>
#include <vector>

#include "sound/figure_case.h"

namespace sound {

// The figure a live sound plays: its two oscillations (whole frequencies, as the exploration's),
// and the drift of the vertical one, in hertz.
struct LiveFigure {
    FigureCase figure;
    double drift_hz = 0;
};

// The sound of a screen that plays on while it waits, as the exploration's: the figure's two
// oscillations on and on, the horizontal one on the left, the vertical one on the right, at
// tone_of's pitch, amplitudes and octaves, so that an oscilloscope in XY mode draws the figure.
// Both channels run on one time base, so the channels keep the figure's phase; the vertical one's
// phase grows by 2 Pi drift_hz a second besides, and the figure drawn turns as the screen's does.
// Nothing is heard as a click: a change of the figure is a crossfade from the old sound to the new
// over kFadeFrames (10 ms), as are the start and the end; a change of octave alone keeps the time
// base, and so the waves, continuous.
class LiveTone {
public:
    explicit LiveTone(double pitch_hz);

    // From the next frame on, the sound of `figure`; nullptr: it fades out and then is silent.
    void set(const LiveFigure* figure);
    // Appends the next `frames` frames, interleaved.
    void render(long long frames, std::vector<std::int16_t>& out);
    // Whether anything is heard, its fade out included.
    bool sounding() const { return target_.peak[0] != 0 || target_.peak[1] != 0 || fade_left_ > 0; }

private:
    // What the two channels play: peak sin(2 Pi omega u + phase), u the time base in turns; the
    // vertical phase grows by drift_per_frame radians a frame.
    struct Voice {
        double peak[2] = {0, 0};
        double omega[2] = {0, 0};
        double phase[2] = {0, 0};
        double drift_per_frame = 0;
    };
    double sample(const Voice& v, int channel) const;

    double pitch_hz_;
    Voice target_;
    Voice fading_;
    long long fade_left_ = 0;
    // The time base in turns of omega 1, kept within [0, 1): with whole omegas each channel's
    // turns are exact.
    double u_ = 0;
    double u_per_frame_ = 0;
};

}  // namespace sound

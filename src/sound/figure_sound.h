#pragma once

#include <cstdint>
#include <vector>

#include "sound/figure_case.h"
#include "sound/tone.h"

namespace sound {

// The sound of the figure being drawn, as the session's WAV and every front end that plays it
// keep it: the figure's tone, heard for as long as the figure is drawn at its pace.
class FigureSound {
public:
    // The figure of `figure` starts, drawn for `length_s` (0 or less: at once, and then silent).
    void begin(const FigureCase& figure, double pitch_hz, double length_s);
    // Nothing more of it is to be heard.
    void end() { frames_ = 0; }

    // How many frames it lasts; 0 when it has ended or is drawn at once.
    long long frames() const { return frames_; }
    // What is left from `from_s` into it to its end, faded in at `from_s` (a figure's own sound
    // from 0): the frames as `render` gives them, empty when nothing is left.
    std::vector<std::int16_t> rest_from(double from_s) const;
    // Its first `frames` frames, fewer when it is shorter, faded out at the cut.
    std::vector<std::int16_t> cut_at(long long frames) const;

private:
    Tone tone_;
    long long frames_ = 0;
};

}  // namespace sound

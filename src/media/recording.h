#pragma once

#include <vector>

#include "analysis/reading.h"

namespace gfx {

// Two signals read whole from a file: x from its left channel (or first column), y from its
// right, frame by frame, `rate_hz` frames a second.
struct Recording {
    double rate_hz = 0;
    std::vector<float> x;
    std::vector<float> y;
    analysis::Scale scale = analysis::Scale::kFullScale;

    analysis::StereoSamples samples() const { return {x, y, scale}; }
    std::size_t frames() const { return x.size(); }
};

}  // namespace gfx

#pragma once

#include <algorithm>

namespace gfx {

// How fast a figure is drawn where it is watched: a preset (1885 passes) takes about 2 seconds
// at speed 1, and no figure takes longer than 10 seconds. Speed 0 or less: unpaced (0).
inline double passes_per_second(long long passes, double speed) {
    constexpr double kPresetPassesPerSecond = 1885.0 / 2.0;
    constexpr double kLongestFigureSeconds = 10.0;
    if (!(speed > 0)) return 0;
    return std::max(kPresetPassesPerSecond * speed, static_cast<double>(std::max(passes, 1LL)) / kLongestFigureSeconds);
}

}  // namespace gfx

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

// The schedule of a figure drawn at a pace, the same for every front end that shows one: pass n
// is due n / passes_per_second after the figure began. Times are seconds since then, on the
// front end's own clock. Header-only, for the desktop module.
class FigurePace {
public:
    // A figure of about `passes` passes begins, drawn at `speed` (0 or less: unpaced).
    void begin(long long passes, double speed) {
        rate_ = passes_per_second(passes, speed);
        length_s_ = paced() ? static_cast<double>(passes) / rate_ : 0;
        drawn_ = 0;
    }
    // One more pass has been drawn.
    void pass_drawn() { ++drawn_; }

    bool paced() const { return rate_ > 0; }
    // How long the whole figure takes; 0 unpaced.
    double length_s() const { return length_s_; }
    // When the passes drawn so far are due.
    double due_s() const { return paced() ? static_cast<double>(drawn_) / rate_ : 0; }
    // Whether the drawing, at `elapsed_s`, must wait for its schedule before the next pass: it
    // draws on until it is `refresh_s` (a refresh of the display) ahead, so that the waits and
    // the presents come once a refresh, not once a pass.
    bool ahead(double elapsed_s, double refresh_s) const { return paced() && due_s() - elapsed_s >= refresh_s; }
    // Whether it has fallen a refresh or more behind its schedule at `elapsed_s`: drawing slower
    // than its pace, it must still be shown once a refresh.
    bool behind(double elapsed_s, double refresh_s) const { return paced() && elapsed_s - due_s() >= refresh_s; }

private:
    double rate_ = 0;
    double length_s_ = 0;
    long long drawn_ = 0;
};

}  // namespace gfx

#pragma once

#include <array>
#include <string>
#include <vector>

#include "exploration/afterglow.h"
#include "exploration/curve.h"
#include "exploration/exploration_state.h"
#include "platform/animation.h"

namespace gfx {

// The exploration's screen while it is open, in the three windows of the menu's layout: draws
// what changed after each key, and each frame of its motion (the drift, the afterglow) at the
// time the device gives.
class ExplorationScreen final : public Animation {
public:
    explicit ExplorationScreen(const ExplorationState& state);

    // Until Esc: the keys, each drawn at once, and the motion while it moves.
    void run();
    // The whole screen as it stands.
    void draw();
    void frame(double seconds) override;

private:
    // Whether the screen moves by itself: a drift, or traces still fading.
    bool moving() const;
    void draw_help();
    // The plot window, `passed_s` after the frame before.
    void draw_plot(double passed_s);
    void draw_texts();

    ExplorationState state_;
    Curve curve_;
    // What the curve was made for: omegas and amplitudes.
    std::array<int, 4> curve_of_{};
    std::vector<CurvePoint> points_;
    Afterglow afterglow_;
    // The last frame's time on the device's clock, below 0 while the screen stood still, and the
    // time its texts were last written.
    double last_frame_s_ = -1;
    double texts_s_ = -1;
    std::vector<std::string> shown_reading_;
    std::vector<std::string> shown_panel_;
};

}  // namespace gfx

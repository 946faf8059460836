#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "exploration/afterglow.h"
#include "exploration/curve.h"
#include "exploration/drawing.h"
#include "exploration/exploration_state.h"
#include "exploration/input_view.h"
#include "platform/animation.h"

namespace gfx {

// The exploration's screen while it is open, in the three windows of the menu's layout: draws
// what changed after each key, and each frame of its motion (the drift, the afterglow, an input
// that goes on) at the time the device gives. With an input, L switches between the figure of its
// own and the input's view; the figure's keys set it and its sound in either, the panel giving its
// frequencies in hertz while the input is shown.
class ExplorationScreen final : public Animation {
public:
    // `input`, when there is one, must outlive the screen; `pitch_hz` is the hertz of omega 1.
    ExplorationScreen(const ExplorationState& state, SignalInput* input = nullptr, double pitch_hz = 0);

    // Until Esc: the keys, each drawn at once, and the motion while it moves.
    void run();
    // The whole screen as it stands.
    void draw();
    void frame(double seconds) override;

private:
    // Whether the screen moves by itself: a drift, traces still fading, an input going on.
    bool moving() const;
    bool input_shown() const { return view_.has_value() && show_input_; }
    void draw_help();
    // The plot window, `passed_s` after the frame before.
    void draw_plot(double passed_s);
    void draw_texts();
    // A frame while the input is shown.
    void frame_of_input(double seconds);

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
    std::vector<TextLine> shown_reading_;
    std::vector<std::string> shown_panel_;
    // The input's view, with an input, whether it is shown, and the hertz of omega 1.
    std::optional<InputView> view_;
    bool show_input_ = false;
    double pitch_hz_ = 0;
};

}  // namespace gfx

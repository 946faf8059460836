#pragma once

#include <vector>

#include "analysis/signal_reader.h"
#include "exploration/afterglow.h"
#include "exploration/drawing.h"
#include "exploration/input_trace.h"
#include "exploration/signal_input.h"

namespace gfx {

// The exploration's view of an input (Laboratorio): the XY figure of its last stretch with the
// exploration's afterglow, or its two channels against time, each channel at its own gain, and in
// the left window what the input is and its reading. W cycles the stretch shown (a few periods of
// the slower channel, then 20, 50 and 200 ms), T the view. The reading is of the last second (a
// recording's whole length once it has been played, as --report reads it).
class InputView {
public:
    explicit InputView(SignalInput& input);

    // W and T: whether the key was one of them.
    bool key(char ch);
    // Takes the input up to `seconds` on the device's clock: whether new frames came.
    bool advance(double seconds);
    // The input is no longer looked at (SignalInput::let_go).
    void let_go() { input_.let_go(); }
    // Whether the input goes on by itself: a live one, a recording not yet played out.
    bool moving() const { return !input_.ended(); }
    // The left window: its keys, then the texts (draw_texts).
    void draw_help();
    // The plot window, `passed_s` after the frame before (0: whole), with an afterglow of
    // `persistence_s` in the XY view.
    void draw_plot(double passed_s, double persistence_s, Afterglow& afterglow);
    // The reading made again, and the rows of the left window that changed.
    void draw_texts();

private:
    analysis::Stretch shown_stretch() const;
    double window_s() const;
    std::vector<TextLine> lines() const;

    SignalInput& input_;
    analysis::SignalReader reader_;
    analysis::Reading reading_;
    bool read_whole_ = false;
    // The stretch shown: 0 a few periods of the slower channel, then kWindowsS.
    int window_index_ = 0;
    bool time_view_ = false;
    TraceGains gains_;
    std::vector<CurvePoint> points_;
    std::vector<TextLine> shown_;
};

}  // namespace gfx

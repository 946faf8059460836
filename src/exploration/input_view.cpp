/*
 * Shows a signal input in two windows: its trace in the plot, and its name, state and reading on
 * the left. The reading made for the texts also sets the automatic length of the stretch plotted,
 * and the gains found for the plot are written among the texts, so each drawing uses what the
 * other last left. Keys only change the settings, which the next drawing takes up. The input is
 * held by reference and must outlive the view.
 */
#include "exploration/input_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "draw/palette.h"
#include "exploration/input_reading.h"
#include "figure/stato.h"
#include "surface/grafica.h"
#include "surface/text_rows.h"

namespace gfx {

namespace {

// The stretches W chooses after the first, in seconds.
constexpr std::array kWindowsS{0.02, 0.05, 0.2};
// The first: this many periods of the slower channel, and no less than a whole figure of its
// ratio; between these bounds, and kNoToneS where no channel holds a tone.
constexpr double kPeriods = 4;
// With four periods the bounds are met at 4000 Hz and 20 Hz: a slower channel above or below these
// gets the bound itself.
constexpr double kShortestS = 0.001;
constexpr double kLongestS = 0.2;
constexpr double kNoToneS = 0.02;
// The reading's stretch while the input goes on.
constexpr double kReadingS = 0.5;

// Only the rows that stay the same; the values under the two headings are written by draw_texts.
constexpr TextRow kHelp[] = {
    {true, GOTHICFONT, 2, 4, 15, 10, "Laboratorio"},      {true, SMALLFONT, 5, 14, 15, 32, "L = Figura generata"},
    {false, SMALLFONT, 5, 14, 15, 47, "W = Finestra"},    {false, SMALLFONT, 5, 14, 15, 62, "T = Tempo / XY"},
    {false, SMALLFONT, 5, 14, 15, 77, "G = Persistenza"}, {false, SMALLFONT, 5, 14, 15, 92, "Altri = Generatore"},
    {false, SMALLFONT, 5, 14, 15, 107, "Esc = Menu"},     {true, GOTHICFONT, 2, 2, 15, 130, "Ingresso : "},
    {true, GOTHICFONT, 2, 2, 15, 225, "Lettura : "},
};
// The rows under each heading, 15 pixels apart as the menu's.
constexpr int kInputY = 157;
constexpr int kReadingY = 252;
// The input's four rows end at 157 + 3 * 15 = 202, above the heading at 225; a fifth would crowd
// it.
constexpr int kStepY = 15;
constexpr int kTextX = 15;
// The colours of the traces: x as the exploration's figure, y as the panel's values.
constexpr std::uint8_t kXColour = kLightCyan;
constexpr std::uint8_t kYColour = kYellow;

std::string seconds_text(double s) { return comma_number(s, 1) + " s"; }

// The name of the input cut to the left window, printable ASCII only.
std::string shown_name(const std::string& name) {
    std::string text;
    // Taken byte by byte, so a letter of two bytes in UTF-8 becomes two question marks.
    for (const char c : name) text += c >= ' ' && c <= '~' ? c : '?';
    constexpr int kWidestPx = 180;
    if (TEXTWIDTH(text) <= kWidestPx) return text;
    while (!text.empty() && TEXTWIDTH(text + "...") > kWidestPx) text.pop_back();
    return text + "...";
}

// Asked only when the input is not on.
std::string state_text(CaptureState state) {
    switch (state) {
        case CaptureState::kMono: return "Ingresso mono: serve stereo";
        case CaptureState::kNoDevice: return "Nessun ingresso audio";
        case CaptureState::kFailed: return "Ingresso audio guasto";
        default: return "Nessun ingresso audio";
    }
}

}  // namespace

InputView::InputView(SignalInput& input) : input_(input) {}

// False leaves the key to the caller, which may have a use of its own for it.
bool InputView::key(char ch) {
    switch (ch) {
        case 'W':
        // Four settings in turn: 0 for the automatic stretch, then 1 to 3 for the fixed ones.
        case 'w': window_index_ = (window_index_ + 1) % (1 + static_cast<int>(kWindowsS.size())); return true;
        case 'T':
        case 't': time_view_ = !time_view_; return true;
        default: return false;
    }
}

bool InputView::advance(double seconds) { return input_.advance(seconds); }

double InputView::window_s() const {
    if (window_index_ > 0) return kWindowsS[static_cast<std::size_t>(window_index_ - 1)];
    const std::optional<double> fx = reading_.x.frequency_hz;
    const std::optional<double> fy = reading_.y.frequency_hz;
    // Also the stretch before a first reading has found a tone.
    if (!fx && !fy) return kNoToneS;
    double s = kPeriods / std::min(fx.value_or(*fy), fy.value_or(*fx));
    // A whole figure takes p periods of x. With x at 500 Hz, y at 600 and a ratio of 5:6, four
    // periods of x last 8 ms but the figure 10, so 10 ms are shown.
    if (reading_.ratio) s = std::max(s, reading_.ratio->p / *fx);
    return std::clamp(s, kShortestS, kLongestS);
}

analysis::Stretch InputView::shown_stretch() const {
    // Seconds become whole frames: 20 ms at 48000 Hz are 960.
    const auto frames = static_cast<std::size_t>(std::lround(window_s() * input_.rate_hz()));
    return analysis::Stretch::last(input_.frames(), frames);
}

void InputView::draw_help() {
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(VETTFIN[2]);
    draw_rows(kHelp);
    // The window has just been wiped, so the rows remembered as shown are forgotten; otherwise
    // those that had not changed would stay blank.
    shown_.clear();
    draw_texts();
}

void InputView::draw_plot(double passed_s, double persistence_s, Afterglow& afterglow) {
    // A negative persistence, for ever, glows as well. The time view is drawn fresh whatever the
    // persistence.
    const bool glows = persistence_s != 0 && !time_view_;
    // Comes before the check of the state, so that an input that is not on still gets its plot
    // window drawn, without a trace.
    draw_plot_ground(passed_s, persistence_s, glows, afterglow);
    if (input_.state() != CaptureState::kOn) return;
    const analysis::StereoSamples samples = input_.samples();
    const analysis::Stretch stretch = shown_stretch();
    // Kept in the member because the texts write these gains.
    gains_ = gains_of(samples, stretch);
    const int cx = ZEROX(VETTFIN[1]);
    const int cy = ZEROY(VETTFIN[1]);
    Canvas canvas = viewport_canvas();
    if (time_view_) {
        const int half_width_px = (VETTFIN[1].BASSODES.X - VETTFIN[1].ALTOSIN.X) / 2 - 1;
        // Both traces share points_, so the first must be drawn before the second is worked out.
        time_points(samples.x, stretch, gains_.x, half_width_px, points_);
        Curve::draw(canvas, cx, cy, points_, kXColour, false);
        time_points(samples.y, stretch, gains_.y, half_width_px, points_);
        Curve::draw(canvas, cx, cy, points_, kYColour, false);
        return;
    }
    xy_points(samples, stretch, gains_, points_);
    if (glows) {
        // The afterglow is given positions with the canvas's origin added, while Curve::draw takes
        // them within the canvas.
        afterglow.draw_and_add(points_, canvas.origin_x + cx, canvas.origin_y + cy, kXColour, drawable_screen(), false);
    } else {
        Curve::draw(canvas, cx, cy, points_, kXColour, false);
    }
}

std::vector<TextLine> InputView::lines() const {
    std::vector<TextLine> lines;
    auto add = [&](int y, std::string text, int colour) { lines.push_back({kTextX, y, std::move(text), colour}); };
    add(kInputY, shown_name(input_.name()), kYellow);
    // Without a working input the rows end here: there is no rate, window or reading to tell.
    if (input_.state() != CaptureState::kOn) {
        add(kInputY + kStepY, state_text(input_.state()), kLightRed);
        return lines;
    }
    // A rate of 0 leaves out the hertz and keeps the division below from being made.
    const std::string rate = input_.rate_hz() > 0 ? comma_number(input_.rate_hz(), 0) + " Hz, " : std::string();
    const double played_s = input_.rate_hz() > 0 ? static_cast<double>(input_.frames()) / input_.rate_hz() : 0;
    // Live is asked first, so a live input never shows a length. A recording shows its length at
    // the end, and until then a text such as "3,2 s di 10,0".
    add(kInputY + kStepY,
        rate + (input_.live()    ? std::string("dal vivo")
                : input_.ended() ? "fine (" + seconds_text(input_.length_s()) + ")"
                                 : seconds_text(played_s) + " di " + comma_number(input_.length_s(), 1)),
        kYellow);
    const double window_ms = window_s() * 1000;
    add(kInputY + 2 * kStepY,
        "Finestra = " + comma_number(window_ms, window_ms < 10 ? 2 : 1) + " ms" + (window_index_ == 0 ? ", auto" : ""),
        kYellow);
    add(kInputY + 3 * kStepY, "Guadagno X " + gain_text(gains_.x) + " Y " + gain_text(gains_.y), kYellow);
    // The reading's rows vary in number, so each takes the next place down.
    int y = kReadingY;
    for (const InputRow& row : input_reading_rows(reading_)) {
        add(y, row.text, row.warning ? kLightRed : kYellow);
        y += kStepY;
    }
    return lines;
}

void InputView::draw_texts() {
    const analysis::StereoSamples samples = input_.samples();
    if (input_.ended()) {
        // Played out: the whole recording, read once.
        if (!read_whole_) reading_ = reader_.read(samples, input_.rate_hz(), {0, input_.frames()});
        // Later calls keep this reading, as a recording that has ended is not read again.
        read_whole_ = true;
    } else {
        // Half a second back from the newest frame, 24000 frames at 48000 Hz, so the reading
        // follows an input that changes.
        const auto frames = static_cast<std::size_t>(std::lround(kReadingS * input_.rate_hz()));
        reading_ = reader_.read(samples, input_.rate_hz(), analysis::Stretch::last(input_.frames(), frames));
    }
    // Comes after the reading, since lines() takes both its rows and the automatic window from it.
    write_lines(VETTFIN[2], 1, lines(), shown_);
}

}  // namespace gfx

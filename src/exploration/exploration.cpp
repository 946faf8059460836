#include "exploration/exploration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "draw/palette.h"
#include "exploration/exploration_screen.h"
#include "exploration/reading.h"
#include "exploration/signal_input.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "keys/input.h"
#include "numbers/format_value.h"
#include "screens/ritocchi.h"
#include "sound/sample_format.h"
#include "sound/tone.h"
#include "surface/grafica.h"
#include "surface/tastiera.h"
#include "surface/text_rows.h"
#include "window/window.h"

namespace {

using gfx::ExplorationState;

constexpr double kPi = std::numbers::pi;
// The menu's scale for an amplitude of 1.
constexpr double kPixelsPerUnit = 140;

bool explore_first = false;
ExplorationState first_state;
// The state of the screen open now.
const ExplorationState* open_state = nullptr;
bool explore_at_once = false;
// The input the exploration shows beside its own figure (--input, --capture), and the hertz of
// omega 1, for its frequencies.
std::unique_ptr<gfx::SignalInput> explored_input;
double explored_pitch_hz = 0;

constexpr TextRow kHelp[] = {
    {true, GOTHICFONT, 2, 4, 15, 10, "Esplorazione"},         {true, SMALLFONT, 5, 14, 15, 32, "<- -> = Omega1"},
    {false, SMALLFONT, 5, 14, 15, 47, "Su Giu = Omega2"},     {false, SMALLFONT, 5, 14, 15, 62, "PgSu PgGiu = Pi/8"},
    {false, SMALLFONT, 5, 14, 15, 77, "Ctrl+Pg = Pi/64"},     {false, SMALLFONT, 5, 14, 15, 92, "Home = Sfasam. 0"},
    {false, SMALLFONT, 5, 14, 15, 107, "1-7 = Rapporti"},     {false, SMALLFONT, 5, 14, 15, 122, "A-D = Sfasamenti"},
    {false, SMALLFONT, 5, 14, 15, 137, "[ ] { } = Ampiezze"}, {false, SMALLFONT, 5, 14, 15, 152, "Spazio = Deriva"},
    {false, SMALLFONT, 5, 14, 15, 167, "+ - = Velocita'"},    {false, SMALLFONT, 5, 14, 15, 182, "G = Persistenza"},
};
// The help's last row, which names L where there is an input to switch to, and the reading's
// heading.
constexpr TextRow kHelpEnd[] = {
    {false, SMALLFONT, 5, 14, 15, 197, "Esc = Menu"},
    {true, GOTHICFONT, 2, 2, 15, 220, "Lettura : "},
};
constexpr TextRow kHelpEndWithInput[] = {
    {false, SMALLFONT, 5, 14, 15, 197, "L = Ingresso, Esc = Menu"},
    {true, GOTHICFONT, 2, 2, 15, 220, "Lettura : "},
};
// The reading's rows stand below the help, 15 pixels apart as the menu's.
constexpr int kReadingY = 247;
constexpr int kReadingStepY = 15;
// The rows of the panel, as the menu's.
constexpr std::array<int, 2> kPanelRowsY{20, 50};
// How often a moving screen writes its texts again, an input's trace is drawn at most, and an
// input is read.
constexpr double kTextsS = 0.1;
// Traces at least this far apart: each frame of 25 a second (the headless clock's), one in three
// of a display of 60.
constexpr double kTraceS = 0.039;
constexpr double kInputTextsS = 0.25;

// The ratios of the menu's presets, for the keys 1 to 7.
std::array<std::array<int, 2>, 7> preset_omegas() {
    std::array<std::array<int, 2>, 7> omegas{};
    for (std::size_t i = 0; i < omegas.size(); ++i) {
        const SISTEMA& c = TABCASI[i + 1];
        omegas[i] = {static_cast<int>(std::lround(c.SENO1.OMEGA)), static_cast<int>(std::lround(c.SENO2.OMEGA))};
    }
    return omegas;
}

// The figure of the menu's current case, as near as the exploration's steps come to it.
ExplorationState state_of_case(const SISTEMA& c) {
    ExplorationState state;
    const auto omega = [](SINGLE w) { return std::clamp(static_cast<int>(std::lround(std::abs(w))), 1, 16); };
    state.omega1 = omega(c.SENO1.OMEGA);
    state.omega2 = omega(c.SENO2.OMEGA);
    const double largest = std::max(std::abs(double{c.SENO1.A}), std::abs(double{c.SENO2.A}));
    const auto amplitude = [&](SINGLE a) {
        const double share = largest > 0 && std::isfinite(largest) ? std::abs(a) / largest : 1.0;
        return std::clamp(static_cast<int>(std::lround(share * gfx::kAmplitudeStepsPerUnit)), 1,
                          gfx::kAmplitudeStepsPerUnit);
    };
    state.amplitude1_steps = amplitude(c.SENO1.A);
    state.amplitude2_steps = amplitude(c.SENO2.A);
    const double phase = std::isfinite(c.SENO2.FI) ? std::remainder(c.SENO2.FI - c.SENO1.FI, 2 * kPi) : 0;
    state.phase_steps = static_cast<int>(std::lround(phase / kPi * gfx::kPhaseStepsPerPi));
    if (state.phase_steps <= -gfx::kPhaseStepsPerPi) state.phase_steps += 2 * gfx::kPhaseStepsPerPi;
    return state;
}

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string touches_text(double touches) {
    char text[32];
    std::snprintf(text, sizeof text, touches == std::floor(touches) ? "%.0f" : "%.1f", touches);
    return text;
}

// What the reading says of the figure, row by row.
std::vector<std::string> reading_rows(const ExplorationState& state) {
    const gfx::Ratio ratio = gfx::reduced_ratio(state.omega1, state.omega2);
    const double phase = state.phase_rad();
    const gfx::Touches touches = gfx::count_touches(state.omega1, state.omega2, phase);
    const double persistence = state.persistence_s();
    std::vector<std::string> rows{
        "Rapporto = " + std::to_string(ratio.p) + ":" + std::to_string(ratio.q),
        "Sfasam. = " + gfx::phase_text(state),
        "Gradi = " + gfx::degrees_text(phase),
        state.drifting ? "Deriva = " + number_text(state.drift_hz()) + " Hz"
                       : "Deriva = no (" + number_text(state.drift_hz()) + " Hz)",
        "Persistenza = " + (persistence == 0  ? std::string("no")
                            : persistence < 0 ? std::string("infinita")
                                              : number_text(persistence) + " s"),
        "Tocchi sopra = " + touches_text(touches.top),
        "Tocchi a destra = " + touches_text(touches.right),
    };
    if (ratio.p == 1 && ratio.q == 1) {
        // At 1:1, x is 0 where y is y0 = A2 sin(phi): the ellipse gives the phase.
        const double y0_over_ymax = std::sin(phase);
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", y0_over_ymax);
        rows.push_back(std::string("y0/ymax = ") + (std::string(text) == "-0.000" ? "0.000" : text));
        rows.push_back("arcsin = " + gfx::degrees_text(std::asin(y0_over_ymax)) + " gradi");
    }
    return rows;
}

// What the exploration's figure sounds like: its two oscillations, the vertical one drifting.
sound::LiveFigure sound_of(const ExplorationState& state) {
    return {{{static_cast<float>(state.amplitude1()), 0, static_cast<float>(state.omega1)},
             {static_cast<float>(state.amplitude2()), static_cast<float>(state.phase_rad()),
              static_cast<float>(state.omega2)}},
            state.drifting ? state.drift_hz() : 0};
}

// The hertz the figure's sound plays its two oscillations at, as the panel writes them.
std::array<std::string, 2> sound_hz_texts(const sound::LiveFigure& figure, double pitch_hz) {
    const sound::Tone tone = sound::tone_of(figure.figure, pitch_hz);
    std::array<std::string, 2> texts;
    for (std::size_t c = 0; c < texts.size(); ++c) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f Hz", tone.omega[c] * tone.u_per_frame * sound::kSampleRate / (2 * kPi));
        texts[c] = text;
    }
    return texts;
}

const CONDIZIONI kInputSwitch = key_set({'L', 'l'});
const CONDIZIONI kInputViewKeys = key_set({'W', 'w', 'T', 't'});

}  // namespace

namespace gfx {

ExplorationScreen::ExplorationScreen(const ExplorationState& state, SignalInput* input, double pitch_hz)
    : state_(state),
      afterglow_(Rect{VETTFIN[1].ALTOSIN.X + 1, VETTFIN[1].ALTOSIN.Y + 1, VETTFIN[1].BASSODES.X - 1,
                      VETTFIN[1].BASSODES.Y - 1}),
      pitch_hz_(pitch_hz) {
    if (input != nullptr) view_.emplace(*input);
    show_input_ = input != nullptr;
}

bool ExplorationScreen::moving() const {
    if (input_shown()) return view_->moving() || (state_.persistence_s() > 0 && afterglow_.glowing());
    return state_.drifting || (state_.persistence_s() > 0 && afterglow_.glowing());
}

void ExplorationScreen::draw() {
    draw_help();
    draw_plot(0);
    draw_texts();
}

void ExplorationScreen::draw_help() {
    shown_reading_.clear();
    shown_panel_.clear();
    if (input_shown()) {
        view_->draw_help();
        return;
    }
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(VETTFIN[2]);
    draw_rows(kHelp);
    draw_rows(view_ ? kHelpEndWithInput : kHelpEnd);
}

void ExplorationScreen::draw_plot(double passed_s) {
    if (input_shown()) {
        view_->draw_plot(passed_s, state_.persistence_s(), afterglow_);
        return;
    }
    const std::array<int, 4> of{state_.omega1, state_.omega2, state_.amplitude1_steps, state_.amplitude2_steps};
    if (of != curve_of_ || points_.empty()) {
        curve_.set(state_.omega1, state_.omega2, kPixelsPerUnit * state_.amplitude1(),
                   kPixelsPerUnit * state_.amplitude2());
        curve_of_ = of;
    }
    curve_.points(state_.phase_rad(), points_);
    const bool glows = state_.persistence_s() != 0;
    draw_plot_ground(passed_s, state_.persistence_s(), glows, afterglow_);
    const int cx = ZEROX(VETTFIN[1]);
    const int cy = ZEROY(VETTFIN[1]);
    Canvas canvas = viewport_canvas();
    const std::uint8_t colour = glows ? kWhite : static_cast<std::uint8_t>(VETTFIN[1].COLORE);
    if (glows) {
        afterglow_.draw_and_add(points_, canvas.origin_x + cx, canvas.origin_y + cy, kWhite, drawable_screen());
    } else {
        Curve::draw(canvas, cx, cy, points_, colour);
    }
    // A vector picture of the screen takes the figure as its curve.
    curve_drawn(state_.omega1, state_.omega2, state_.phase_rad(), kPixelsPerUnit * state_.amplitude1(),
                kPixelsPerUnit * state_.amplitude2(), cx, cy, colour);
}

void ExplorationScreen::draw_texts() {
    if (input_shown()) {
        view_->draw_texts();
    } else {
        std::vector<TextLine> reading;
        for (std::string& row : reading_rows(state_)) {
            reading.push_back({15, kReadingY + kReadingStepY * static_cast<int>(reading.size()), std::move(row), 14});
        }
        write_lines(VETTFIN[2], 1, reading, shown_reading_);
    }
    const std::array<SINUS, 2> rows{
        SINUS{static_cast<SINGLE>(state_.amplitude1()), 0, static_cast<SINGLE>(state_.omega1)},
        SINUS{static_cast<SINGLE>(state_.amplitude2()), static_cast<SINGLE>(state_.phase_rad()),
              static_cast<SINGLE>(state_.omega2)}};
    RESETVIEW();
    SETV(VETTFIN[3]);
    if (shown_panel_.empty()) {
        // The panel's window and headings, as the menu's panel has them; beside an input, the
        // generator's.
        CLEARVIEWPORT();
        SETCOLOR(VETTFIN[3].COLORE);
        frame_viewport(VETTFIN[3]);
        draw_panel_heading(kPanelRowsY[0], input_shown() ? "Generatore X: " : "Parametri della X: ");
        draw_panel_heading(kPanelRowsY[1], input_shown() ? "Generatore Y: " : "Parametri della Y: ");
        shown_panel_.resize(rows.size());
    }
    const std::array<std::string, 2> hertz =
        input_shown() ? sound_hz_texts(sound_of(state_), pitch_hz_) : std::array<std::string, 2>{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string values = format_value(rows[i].A) + format_value(rows[i].FI) +
                                   (input_shown() ? hertz[i] : format_value(rows[i].OMEGA));
        if (values == shown_panel_[i]) continue;
        if (!shown_panel_[i].empty()) wipe_row(VETTFIN[3], kPanelValuesX, kPanelRowsY[i]);
        if (input_shown()) {
            // The generated figure's frequencies in hertz, as its sound plays them.
            SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
            SETCOLOR(14);
            OUTTEXTXY(kPanelValuesX, kPanelRowsY[i], "Ampiezza : " + format_value(rows[i].A));
            OUTTEXTXY(320, kPanelRowsY[i], "Sfasam. : " + format_value(rows[i].FI));
            OUTTEXTXY(480, kPanelRowsY[i], "Freq. : " + hertz[i]);
        } else {
            draw_panel_values(kPanelRowsY[i], rows[i]);
        }
        shown_panel_[i] = values;
    }
}

void ExplorationScreen::frame(double seconds) {
    if (input_shown()) {
        frame_of_input(seconds);
        return;
    }
    const double passed_s = last_frame_s_ < 0 ? 0 : seconds - last_frame_s_;
    last_frame_s_ = seconds;
    if (state_.drifting && passed_s > 0) {
        // The phase grows by 2 Pi df a second, as between two oscillators df apart.
        state_.drift_rad = std::remainder(state_.drift_rad + 2 * kPi * state_.drift_hz() * passed_s, 2 * kPi);
        state_.drifted = true;
    }
    draw_plot(passed_s);
    // The texts a drift changes are written ten times a second, as fast as they can be read.
    if (seconds - texts_s_ >= kTextsS || seconds < texts_s_) {
        draw_texts();
        texts_s_ = seconds;
    }
}

void ExplorationScreen::frame_of_input(double seconds) {
    const double passed_s = last_frame_s_ < 0 ? 0 : seconds - last_frame_s_;
    // An input's trace is drawn anew 20 to 25 times a second, as a scope's: a display of 60
    // frames a second would cost three times as much for nothing the eye follows.
    if (last_frame_s_ >= 0 && passed_s >= 0 && passed_s < kTraceS && view_->moving()) return;
    last_frame_s_ = seconds;
    const bool came = view_->advance(seconds);
    if (came || (state_.persistence_s() > 0 && afterglow_.glowing())) draw_plot(passed_s);
    // The input is read again four times a second, as a meter reads, and once more as a
    // recording ends.
    if (seconds - texts_s_ >= kInputTextsS || seconds < texts_s_ || (came && !view_->moving())) {
        draw_texts();
        texts_s_ = seconds;
    }
}

void ExplorationScreen::run() {
    struct Open {
        explicit Open(const ExplorationState& state) { open_state = &state; }
        ~Open() { open_state = nullptr; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    } open(state_);
    const auto presets = preset_omegas();
    draw_help();
    for (bool changed = true;;) {
        if (changed) {
            draw_plot(0);
            draw_texts();
            const sound::LiveFigure sound = sound_of(state_);
            live_sound(&sound);
            changed = false;
        }
        // The device hears of the keys before the wait, which takes them only as they come.
        const CONDIZIONI keys =
            kExplorationKeys | (view_ ? kInputSwitch : CONDIZIONI{}) | (input_shown() ? kInputViewKeys : CONDIZIONI{});
        want_keys(keys, kExplorationScans);
        if (!key_in_buffer()) {
            if (moving()) {
                wait_for_key_animated(*this);
            } else {
                wait_for_key();
                last_frame_s_ = -1;
            }
        }
        const CODTASTO key = INPUT(false, keys, kExplorationScans);
        if (key == TASTI::NULLO) continue;
        if (view_ && (key[0] == 'L' || key[0] == 'l')) {
            // The other view, drawn whole; the afterglow is of the view it was drawn in.
            show_input_ = !show_input_;
            if (!show_input_) view_->let_go();
            afterglow_.clear();
            last_frame_s_ = -1;
            draw_help();
            changed = true;
            continue;
        }
        if (input_shown() && view_->key(static_cast<char>(key[0]))) {
            afterglow_.clear();
            changed = true;
            continue;
        }
        const int persistence = state_.persistence_index;
        switch (gfx::apply_key(state_, {static_cast<char>(key[0]), static_cast<char>(key[1])}, presets)) {
            case KeyEffect::kLeave:
                live_sound(nullptr);
                if (view_) view_->let_go();
                return;
            case KeyEffect::kChanged:
                if (state_.persistence_index != persistence) afterglow_.clear();
                changed = true;
                break;
            case KeyEffect::kNone: break;
        }
    }
}

}  // namespace gfx

const CONDIZIONI kExplorationKeys = key_set({'1', '2', '3', '4', '5', '6', '7', 'A', 'B', 'C', 'D', 'G', 'a',
                                             'b', 'c', 'd', 'g', '[', ']', '{', '}', '+', '=', '-', ' ', TASTI::ESC});
const CONDIZIONI kExplorationScans = key_set(
    {TASTI::SIN, TASTI::DES, TASTI::GIU, TASTI::SU, TASTI::PU, TASTI::PD, TASTI::CPU, TASTI::CPD, TASTI::RITCR});

void explore() {
    const gfx::ScreenSnapshot before;
    gfx::ExplorationScreen(state_of_case(TABCASI[CASONUM]), explored_input.get(), explored_pitch_hz).run();
    before.restore();
}

void set_explore_after_title(bool asked, const ExplorationState& start) {
    explore_first = asked;
    first_state = start;
}

void set_explored_input(std::unique_ptr<gfx::SignalInput> input, double pitch_hz, bool before_title) {
    explored_input = std::move(input);
    explored_pitch_hz = pitch_hz;
    explore_at_once = before_title;
}

namespace {

// The exploration opened for the start, over the screen as the welcome leaves it, which the
// menu then takes.
void explore_for_start() {
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
    const gfx::ScreenSnapshot before;
    gfx::ExplorationScreen(first_state, explored_input.get(), explored_pitch_hz).run();
    before.restore();
}

}  // namespace

bool explore_before_title() {
    if (!explore_at_once) return false;
    explore_for_start();
    return true;
}

bool explore_after_title() {
    if (!explore_first && explored_input == nullptr) return false;
    explore_for_start();
    return true;
}

const ExplorationState* exploration_open() { return open_state; }

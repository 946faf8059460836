#include "exploration/exploration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "draw/palette.h"
#include "exploration/afterglow.h"
#include "exploration/curve.h"
#include "exploration/exploration_state.h"
#include "exploration/reading.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "keys/input.h"
#include "screens/ritocchi.h"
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

constexpr TextRow kHelp[] = {
    {true, GOTHICFONT, 2, 4, 15, 10, "Esplorazione"},         {true, SMALLFONT, 5, 14, 15, 32, "<- -> = Omega1"},
    {false, SMALLFONT, 5, 14, 15, 47, "Su Giu = Omega2"},     {false, SMALLFONT, 5, 14, 15, 62, "PgSu PgGiu = Pi/8"},
    {false, SMALLFONT, 5, 14, 15, 77, "Ctrl+Pg = Pi/64"},     {false, SMALLFONT, 5, 14, 15, 92, "Home = Sfasam. 0"},
    {false, SMALLFONT, 5, 14, 15, 107, "1-7 = Rapporti"},     {false, SMALLFONT, 5, 14, 15, 122, "A-D = Sfasamenti"},
    {false, SMALLFONT, 5, 14, 15, 137, "[ ] { } = Ampiezze"}, {false, SMALLFONT, 5, 14, 15, 152, "Spazio = Deriva"},
    {false, SMALLFONT, 5, 14, 15, 167, "+ - = Velocita'"},    {false, SMALLFONT, 5, 14, 15, 182, "G = Persistenza"},
    {false, SMALLFONT, 5, 14, 15, 197, "Esc = Menu"},         {true, GOTHICFONT, 2, 2, 15, 220, "Lettura : "},
};
// The reading's rows stand below the help, 15 pixels apart as the menu's.
constexpr int kReadingY = 247;
constexpr int kReadingStepY = 15;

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

// The screen while the exploration is open: draws what changed, and each frame of its motion.
class Exploration final : public gfx::Animation {
public:
    explicit Exploration(ExplorationState state)
        : state_(state),
          afterglow_(gfx::Rect{VETTFIN[1].ALTOSIN.X + 1, VETTFIN[1].ALTOSIN.Y + 1, VETTFIN[1].BASSODES.X - 1,
                               VETTFIN[1].BASSODES.Y - 1}) {}

    void run();
    void frame(double seconds) override;

private:
    // Whether the screen moves by itself: a drift, or traces still fading.
    bool moving() const { return state_.drifting || (state_.persistence_s() > 0 && afterglow_.glowing()); }
    void draw_help();
    void draw_plot();
    void draw_texts();

    ExplorationState state_;
    gfx::Curve curve_;
    // What the curve was made for: omegas and amplitudes.
    std::array<int, 4> curve_of_{};
    std::vector<gfx::CurvePoint> points_;
    gfx::Afterglow afterglow_;
    // The last frame's time on the device's clock; below 0 while the screen stood still.
    double last_frame_s_ = -1;
    std::vector<std::string> shown_reading_;
    std::vector<std::string> shown_panel_;
};

void Exploration::draw_help() {
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(VETTFIN[2]);
    draw_rows(kHelp);
    shown_reading_.clear();
}

void Exploration::draw_plot() {
    const std::array<int, 4> of{state_.omega1, state_.omega2, state_.amplitude1_steps, state_.amplitude2_steps};
    if (of != curve_of_ || points_.empty()) {
        curve_.set(state_.omega1, state_.omega2, kPixelsPerUnit * state_.amplitude1(),
                   kPixelsPerUnit * state_.amplitude2());
        curve_of_ = of;
    }
    curve_.points(state_.phase_rad(), points_);
    // The plot window as the panel's wipe leaves it: its frame and its white axes.
    RESETVIEW();
    SETV(VETTFIN[1]);
    CLEARVIEWPORT();
    frame_viewport(VETTFIN[1]);
    SETCOLOR(15);
    LINE(0, ZEROY(VETTFIN[1]), GETMAXX(), ZEROY(VETTFIN[1]));
    LINE(ZEROX(VETTFIN[1]), 0, ZEROX(VETTFIN[1]), GETMAXY());
    const int cx = ZEROX(VETTFIN[1]);
    const int cy = ZEROY(VETTFIN[1]);
    gfx::Canvas canvas = gfx::viewport_canvas();
    if (state_.persistence_s() == 0) {
        gfx::Curve::draw(canvas, cx, cy, points_, static_cast<std::uint8_t>(VETTFIN[1].COLORE));
        return;
    }
    // With a persistence the traces glow under the figure, which is drawn at full light.
    afterglow_.paint(gfx::drawable_screen());
    gfx::Curve::draw(canvas, cx, cy, points_, gfx::kWhite);
    afterglow_.add(points_, canvas.origin_x + cx, canvas.origin_y + cy);
}

void Exploration::draw_texts() {
    const std::vector<std::string> reading = reading_rows(state_);
    if (reading != shown_reading_) {
        // The reading's rows only, below its heading.
        SETVIEWPORT(VETTFIN[2].ALTOSIN.X + 1, VETTFIN[2].ALTOSIN.Y + kReadingY - 2, VETTFIN[2].BASSODES.X - 1,
                    VETTFIN[2].BASSODES.Y - 1, true);
        CLEARVIEWPORT();
        RESETVIEW();
        SETV(VETTFIN[2]);
        SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
        SETCOLOR(14);
        for (std::size_t i = 0; i < reading.size(); ++i) {
            OUTTEXTXY(15, kReadingY + kReadingStepY * static_cast<int>(i), reading[i]);
        }
        shown_reading_ = reading;
    }
    const SINUS x{static_cast<SINGLE>(state_.amplitude1()), 0, static_cast<SINGLE>(state_.omega1)};
    const SINUS y{static_cast<SINGLE>(state_.amplitude2()), static_cast<SINGLE>(state_.phase_rad()),
                  static_cast<SINGLE>(state_.omega2)};
    const std::vector<std::string> panel{std::to_string(x.A) + std::to_string(x.OMEGA),
                                         std::to_string(y.A) + std::to_string(y.FI) + std::to_string(y.OMEGA)};
    if (panel == shown_panel_) return;
    RESETVIEW();
    SETV(VETTFIN[3]);
    CLEARVIEWPORT();
    SETCOLOR(VETTFIN[3].COLORE);
    frame_viewport(VETTFIN[3]);
    draw_panel_row(20, "Parametri della X: ", x);
    draw_panel_row(50, "Parametri della Y: ", y);
    shown_panel_ = panel;
}

void Exploration::frame(double seconds) {
    const double passed_s = last_frame_s_ < 0 ? 0 : seconds - last_frame_s_;
    last_frame_s_ = seconds;
    if (state_.drifting && passed_s > 0) {
        // The phase grows by 2 Pi df a second, as between two oscillators df apart.
        state_.drift_rad = std::remainder(state_.drift_rad + 2 * kPi * state_.drift_hz() * passed_s, 2 * kPi);
        state_.drifted = true;
    }
    afterglow_.fade(passed_s, state_.persistence_s());
    draw_plot();
    draw_texts();
}

void Exploration::run() {
    const auto presets = preset_omegas();
    draw_help();
    for (bool draw = true;;) {
        if (draw) {
            draw_plot();
            draw_texts();
            const sound::LiveFigure sound = sound_of(state_);
            gfx::live_sound(&sound);
            draw = false;
        }
        // The device hears of the keys before the wait, which takes them only as they come.
        want_keys(kExplorationKeys, kExplorationScans);
        if (!key_in_buffer()) {
            if (moving()) {
                wait_for_key_animated(*this);
            } else {
                wait_for_key();
                last_frame_s_ = -1;
            }
        }
        const CODTASTO key = INPUT(false, kExplorationKeys, kExplorationScans);
        if (key == TASTI::NULLO) continue;
        const int persistence = state_.persistence_index;
        switch (gfx::apply_key(state_, {static_cast<char>(key[0]), static_cast<char>(key[1])}, presets)) {
            case gfx::KeyEffect::kLeave: gfx::live_sound(nullptr); return;
            case gfx::KeyEffect::kChanged:
                if (state_.persistence_index != persistence) afterglow_.clear();
                draw = true;
                break;
            case gfx::KeyEffect::kNone: break;
        }
    }
}

}  // namespace

const CONDIZIONI kExplorationKeys = key_set({'1', '2', '3', '4', '5', '6', '7', 'A', 'B', 'C', 'D', 'G', 'a',
                                             'b', 'c', 'd', 'g', '[', ']', '{', '}', '+', '=', '-', ' ', TASTI::ESC});
const CONDIZIONI kExplorationScans = key_set(
    {TASTI::SIN, TASTI::DES, TASTI::GIU, TASTI::SU, TASTI::PU, TASTI::PD, TASTI::CPU, TASTI::CPD, TASTI::RITCR});

void explore() {
    const gfx::ScreenSnapshot before;
    Exploration(state_of_case(TABCASI[CASONUM])).run();
    before.restore();
}

void set_explore_after_title(bool asked) { explore_first = asked; }

bool explore_after_title() {
    if (!explore_first) return false;
    // The screen as the welcome leaves it, which the menu then takes.
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
    const gfx::ScreenSnapshot before;
    Exploration(ExplorationState{}).run();
    before.restore();
    return true;
}

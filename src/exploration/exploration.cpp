#include "exploration/exploration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "draw/palette.h"
#include "exploration/exploration_screen.h"
#include "exploration/reading.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "keys/input.h"
#include "numbers/format_value.h"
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
ExplorationState first_state;
// The state of the screen open now.
const ExplorationState* open_state = nullptr;

constexpr TextRow kHelp[] = {
    {true, GOTHICFONT, 2, 4, 15, 10, "Esplorazione"},         {true, SMALLFONT, 5, 14, 15, 32, "<- -> = Omega1"},
    {false, SMALLFONT, 5, 14, 15, 47, "Su Giu = Omega2"},     {false, SMALLFONT, 5, 14, 15, 62, "PgSu PgGiu = Pi/8"},
    {false, SMALLFONT, 5, 14, 15, 77, "Ctrl+Pg = Pi/64"},     {false, SMALLFONT, 5, 14, 15, 92, "Home = Sfasam. 0"},
    {false, SMALLFONT, 5, 14, 15, 107, "1-7 = Rapporti"},     {false, SMALLFONT, 5, 14, 15, 122, "A-D = Sfasamenti"},
    {false, SMALLFONT, 5, 14, 15, 137, "[ ] { } = Ampiezze"}, {false, SMALLFONT, 5, 14, 15, 152, "Spazio = Deriva"},
    {false, SMALLFONT, 5, 14, 15, 167, "+ - = Velocita'"},    {false, SMALLFONT, 5, 14, 15, 182, "G = Persistenza"},
    {false, SMALLFONT, 5, 14, 15, 197, "Esc = Menu"},         {true, GOTHICFONT, 2, 2, 15, 220, "Lettura : "},
};
// The reading's rows stand below the help, 15 pixels apart as the menu's; a row of the small
// font at size 5 is 14 pixels high.
constexpr int kReadingY = 247;
constexpr int kReadingStepY = 15;
constexpr int kRowHeight = 14;
// The rows of the panel, as the menu's.
constexpr std::array<int, 2> kPanelRowsY{20, 50};
// How often a moving screen writes its texts again.
constexpr double kTextsS = 0.1;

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

}  // namespace

namespace gfx {

ExplorationScreen::ExplorationScreen(const ExplorationState& state)
    : state_(state),
      afterglow_(Rect{VETTFIN[1].ALTOSIN.X + 1, VETTFIN[1].ALTOSIN.Y + 1, VETTFIN[1].BASSODES.X - 1,
                      VETTFIN[1].BASSODES.Y - 1}) {}

bool ExplorationScreen::moving() const {
    return state_.drifting || (state_.persistence_s() > 0 && afterglow_.glowing());
}

void ExplorationScreen::draw() {
    draw_help();
    draw_plot(0);
    draw_texts();
}

void ExplorationScreen::draw_help() {
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(VETTFIN[2]);
    draw_rows(kHelp);
    shown_reading_.clear();
}

void ExplorationScreen::draw_plot(double passed_s) {
    const std::array<int, 4> of{state_.omega1, state_.omega2, state_.amplitude1_steps, state_.amplitude2_steps};
    if (of != curve_of_ || points_.empty()) {
        curve_.set(state_.omega1, state_.omega2, kPixelsPerUnit * state_.amplitude1(),
                   kPixelsPerUnit * state_.amplitude2());
        curve_of_ = of;
    }
    curve_.points(state_.phase_rad(), points_);
    // The plot window as the panel's wipe leaves it, with the traces glowing under its axes, and
    // the figure over all. A frame of a glowing screen paints over the one before only what changed.
    RESETVIEW();
    SETV(VETTFIN[1]);
    const bool glows = state_.persistence_s() != 0;
    const bool whole = !glows || passed_s == 0;
    if (whole) CLEARVIEWPORT();
    if (glows) afterglow_.paint(passed_s, state_.persistence_s(), whole, drawable_screen());
    frame_viewport(VETTFIN[1]);
    SETCOLOR(15);
    LINE(0, ZEROY(VETTFIN[1]), GETMAXX(), ZEROY(VETTFIN[1]));
    LINE(ZEROX(VETTFIN[1]), 0, ZEROX(VETTFIN[1]), GETMAXY());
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

// Wipes the band of a row of text, from `x` of the window to its frame, the window then the
// viewport again; a drifting figure writes only the rows that change.
void wipe_row(const WINDAT& window, int x, int y) {
    SETVIEWPORT(window.ALTOSIN.X + x, window.ALTOSIN.Y + y, window.BASSODES.X - 1, window.ALTOSIN.Y + y + kRowHeight,
                true);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(window);
}

void ExplorationScreen::draw_texts() {
    const std::vector<std::string> reading = reading_rows(state_);
    RESETVIEW();
    SETV(VETTFIN[2]);
    for (std::size_t i = 0; i < std::max(reading.size(), shown_reading_.size()); ++i) {
        const bool was = i < shown_reading_.size();
        if (i < reading.size() && was && reading[i] == shown_reading_[i]) continue;
        const int y = kReadingY + kReadingStepY * static_cast<int>(i);
        if (was) wipe_row(VETTFIN[2], 1, y);
        if (i >= reading.size()) continue;
        SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
        SETCOLOR(14);
        OUTTEXTXY(15, y, reading[i]);
    }
    shown_reading_ = reading;
    const std::array<SINUS, 2> rows{
        SINUS{static_cast<SINGLE>(state_.amplitude1()), 0, static_cast<SINGLE>(state_.omega1)},
        SINUS{static_cast<SINGLE>(state_.amplitude2()), static_cast<SINGLE>(state_.phase_rad()),
              static_cast<SINGLE>(state_.omega2)}};
    RESETVIEW();
    SETV(VETTFIN[3]);
    if (shown_panel_.empty()) {
        // The panel's window and headings, as the menu's panel has them.
        CLEARVIEWPORT();
        SETCOLOR(VETTFIN[3].COLORE);
        frame_viewport(VETTFIN[3]);
        draw_panel_heading(kPanelRowsY[0], "Parametri della X: ");
        draw_panel_heading(kPanelRowsY[1], "Parametri della Y: ");
        shown_panel_.resize(rows.size());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string values = format_value(rows[i].A) + format_value(rows[i].FI) + format_value(rows[i].OMEGA);
        if (values == shown_panel_[i]) continue;
        if (!shown_panel_[i].empty()) wipe_row(VETTFIN[3], kPanelValuesX, kPanelRowsY[i]);
        draw_panel_values(kPanelRowsY[i], rows[i]);
        shown_panel_[i] = values;
    }
}

void ExplorationScreen::frame(double seconds) {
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
            case KeyEffect::kLeave: live_sound(nullptr); return;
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
    gfx::ExplorationScreen(state_of_case(TABCASI[CASONUM])).run();
    before.restore();
}

void set_explore_after_title(bool asked, const ExplorationState& start) {
    explore_first = asked;
    first_state = start;
}

bool explore_after_title() {
    if (!explore_first) return false;
    // The screen as the welcome leaves it, which the menu then takes.
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
    const gfx::ScreenSnapshot before;
    gfx::ExplorationScreen(first_state).run();
    before.restore();
    return true;
}

const ExplorationState* exploration_open() { return open_state; }

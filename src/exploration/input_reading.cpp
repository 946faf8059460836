/*
 * Turns a reading into the panel's rows of text, ready to be drawn. The rows depend on what the
 * reading holds: a ratio brings the phase and, at 1:1, the lead; without one, a drift is told
 * instead. Each number gets its decimal comma here, whatever row it goes into.
 */
#include "exploration/input_reading.h"

#include <cmath>
#include <cstdio>

namespace gfx {

namespace {

std::string hertz_text(double hz) { return comma_number(hz, hz < 1000 ? 2 : 1) + " Hz"; }

// A level in dBFS goes first; without one, a peak of exactly 0 is silence and another peak is
// written with three significant digits, 0.12345 as "0,123".
std::string channel_row(const char* name, const analysis::ChannelReading& c) {
    std::string row = std::string(name) + " ";
    row += c.frequency_hz ? hertz_text(*c.frequency_hz) : std::string("nessun tono");
    if (c.level_dbfs) return row + " " + comma_number(*c.level_dbfs, 1) + " dBFS";
    if (c.peak == 0) return row + ", silenzio";
    // A source of its own unit (an oscilloscope's volts) has no full scale: its peak is given.
    char peak[32];
    std::snprintf(peak, sizeof peak, "%.3g", c.peak);
    std::string text = peak;
    if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
    return row + " picco " + text;
}

// The phase as the screen gives it, in [0, 360/p): one that rounds up to the period is its start.
double shown_phase(double phase_deg, int p) {
    // Rounding comes before the test: at p = 2 a phase of 179.96 rounds to 180.0, the whole
    // period, and is shown as 0.
    const double rounded = std::round(phase_deg * 10) / 10;
    return rounded >= 360.0 / p ? 0 : rounded;
}

}  // namespace

std::string comma_number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // A text of only zeros after its minus loses the sign: -0.04 with one decimal is "-0.0", then
    // "0,0".
    if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    if (const auto dot = out.find('.'); dot != std::string::npos) out[dot] = ',';
    return out;
}

std::vector<InputRow> input_reading_rows(const analysis::Reading& r) {
    std::vector<InputRow> rows{{channel_row("X", r.x)}, {channel_row("Y", r.y)}};
    if (r.ratio) {
        rows.push_back({"Rapporto = " + std::to_string(r.ratio->p) + ":" + std::to_string(r.ratio->q)});
        // A reading with a ratio must hold a phase too, and at 1:1 also y0_over_ymax, as both are
        // read unchecked.
        const double phase = shown_phase(*r.phase_deg, r.ratio->p);
        rows.push_back({"Fase = " + comma_number(phase, 1) + " gradi"});
        if (r.ratio->p == 1 && r.ratio->q == 1) {
            if (!r.leads) {
                // With no leader the phase is near 0 or 180 degrees: 179.8 is in opposition, while
                // 0.2 and 359.8 are both in phase.
                rows.push_back({std::abs(phase - 180) < 90 ? "x e y in opposizione" : "x e y in fase"});
            } else if (*r.leads == analysis::Channel::kY) {
                rows.push_back({"y anticipa x di " + comma_number(phase, 1) + " gradi"});
            } else {
                // The phase counts y's lead, so x leads by the rest of the turn: 270 gives 90.
                rows.push_back({"x anticipa y di " + comma_number(360 - *r.phase_deg, 1) + " gradi"});
            }
            rows.push_back({"y0/ymax = " + comma_number(*r.y0_over_ymax, 3)});
        }
    } else if (r.drift_hz) {
        rows.push_back({"Non in rapporto"});
        rows.push_back({"Deriva = " + comma_number(*r.drift_hz, 2) + " Hz (da " + std::to_string(r.drifts_from->p) +
                        ":" + std::to_string(r.drifts_from->q) + ")"});
    }
    if (r.warnings.mono) rows.push_back({"Segnale mono (canali uguali)", true});
    if (r.warnings.no_signal) rows.push_back({"Nessun segnale", true});
    if (r.warnings.clipping) rows.push_back({"Saturazione (clipping)", true});
    return rows;
}

}  // namespace gfx

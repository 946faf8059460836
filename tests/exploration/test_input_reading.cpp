#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "exploration/input_reading.h"
#include "exploration/input_trace.h"

namespace {

using analysis::Channel;
using analysis::Ratio;
using analysis::Reading;

Reading tones(double fx, double fy) {
    Reading r;
    r.x.frequency_hz = fx;
    r.x.peak = 0.5;
    r.x.level_dbfs = -6.0206;
    r.y.frequency_hz = fy;
    r.y.peak = 0.25;
    r.y.level_dbfs = -12.0412;
    return r;
}

Reading at_ratio(Reading r, Ratio ratio, double phase_deg, std::optional<Channel> leads = {}) {
    r.ratio = ratio;
    r.phase_deg = phase_deg;
    r.leads = leads;
    if (ratio == Ratio{1, 1}) r.y0_over_ymax = std::abs(std::sin(phase_deg * std::numbers::pi / 180));
    return r;
}

std::vector<std::string> texts(const Reading& r) {
    std::vector<std::string> out;
    for (const gfx::InputRow& row : gfx::input_reading_rows(r)) out.push_back((row.warning ? "! " : "") + row.text);
    return out;
}

// What the panel says, as the pupil reads it: the lead at 1:1 from either side, a line
// with none, the phase of another ratio in [0, 360/p), a drift, the warnings, a source of its
// own unit.
TEST(InputReading, RowsSayWhatAPupilReads) {
    Reading own_unit = at_ratio(tones(50, 100), {1, 2}, 90);
    own_unit.x.level_dbfs.reset();
    own_unit.y.level_dbfs.reset();
    own_unit.x.peak = 2.5;
    Reading drift = tones(440, 440.7);
    drift.drifts_from = Ratio{1, 1};
    drift.drift_hz = 0.7;
    Reading clipped_mono = at_ratio(tones(440, 440), {1, 1}, 0);
    clipped_mono.warnings.mono = true;
    clipped_mono.warnings.clipping = true;
    Reading silent = tones(1000, 0);
    silent.y = {};
    silent.warnings.no_signal = true;
    const std::pair<Reading, std::vector<std::string>> cases[] = {
        {at_ratio(tones(440, 440), {1, 1}, 30, Channel::kY),
         {"X 440,00 Hz -6,0 dBFS", "Y 440,00 Hz -12,0 dBFS", "Rapporto = 1:1", "Fase = 30,0 gradi",
          "y anticipa x di 30,0 gradi", "y0/ymax = 0,500"}},
        {at_ratio(tones(440, 440), {1, 1}, 315.04, Channel::kX),
         {"X 440,00 Hz -6,0 dBFS", "Y 440,00 Hz -12,0 dBFS", "Rapporto = 1:1", "Fase = 315,0 gradi",
          "x anticipa y di 45,0 gradi", "y0/ymax = 0,707"}},
        {at_ratio(tones(440, 440), {1, 1}, 179.99),
         {"X 440,00 Hz -6,0 dBFS", "Y 440,00 Hz -12,0 dBFS", "Rapporto = 1:1", "Fase = 180,0 gradi",
          "x e y in opposizione", "y0/ymax = 0,000"}},
        {at_ratio(tones(1500, 2000), {3, 4}, 119.97),
         {"X 1500,0 Hz -6,0 dBFS", "Y 2000,0 Hz -12,0 dBFS", "Rapporto = 3:4", "Fase = 0,0 gradi"}},
        {own_unit, {"X 50,00 Hz picco 2,5", "Y 100,00 Hz picco 0,25", "Rapporto = 1:2", "Fase = 90,0 gradi"}},
        {drift, {"X 440,00 Hz -6,0 dBFS", "Y 440,70 Hz -12,0 dBFS", "Non in rapporto", "Deriva = 0,70 Hz (da 1:1)"}},
        {clipped_mono,
         {"X 440,00 Hz -6,0 dBFS", "Y 440,00 Hz -12,0 dBFS", "Rapporto = 1:1", "Fase = 0,0 gradi", "x e y in fase",
          "y0/ymax = 0,000", "! Segnale mono (canali uguali)", "! Saturazione (clipping)"}},
        {silent, {"X 1000,0 Hz -6,0 dBFS", "Y nessun tono, silenzio", "! Nessun segnale"}},
    };
    for (const auto& [reading, rows] : cases) EXPECT_EQ(texts(reading), rows);
}

// Each channel takes the largest gain of a quarter octave that keeps it, its mean taken away,
// within the plot's reach; a silent one the largest of all.
TEST(InputReading, GainsAreTheLargestStepThatFits) {
    const std::vector<float> x{0.3f, -0.1f, 0.3f, -0.1f};  // 0.2 about a mean of 0.1
    const std::vector<float> y(4, 0.0f);
    const gfx::TraceGains g = gfx::gains_of({x, y}, {0, 4});
    EXPECT_DOUBLE_EQ(g.x, std::exp2(9 / 4.0));
    EXPECT_DOUBLE_EQ(g.y, 1024);
    EXPECT_EQ(gfx::gain_text(g.x), "x4,76");
    EXPECT_EQ(gfx::gain_text(g.y), "x1024");
    std::vector<gfx::CurvePoint> points;
    gfx::xy_points({x, y}, {0, 4}, g, points);
    // 0.2 at 4.76 reaches 176 of 185 pixels; the points that repeat are left out.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].x, 176);
    EXPECT_EQ(points[1].x, -176);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/generated.h"
#include "analysis/ratio.h"
#include "analysis/signal_reader.h"

namespace {

using analysis::Channel;
using analysis::Ratio;
using analysis::Reading;
using analysis::SignalReader;
using analysis::Stretch;

Reading read_whole(const Generated& g, double rate_hz) {
    SignalReader reader;
    return reader.read(g.samples(), rate_hz, {0, g.x.size()});
}

Recipe clean(double fx_hz, double fy_hz, double phi_deg, double seconds = 1) {
    Recipe r;
    r.fx_hz = fx_hz;
    r.fy_hz = fy_hz;
    r.phi_deg = phi_deg;
    r.seconds = seconds;
    return r;
}

// 440 Hz against 440 sqrt(2) Hz has no ratio of whole numbers up to 12, at any rate and length:
// none is given, and the drift from the ratio whose figure turns slowest, 5:7, is.
TEST(SignalReader, IrrationalPairHasNoRatio) {
    for (const double rate : {8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
        for (const double seconds : {0.5, 1.0, 2.0, 10.0}) {
            Recipe r = clean(440, 440 * std::numbers::sqrt2, 0, seconds);
            r.rate_hz = rate;
            r.snr_db = 30;
            r.x_harmonics = {0.05, 0.03};
            const Reading reading = read_whole(generate(r), rate);
            EXPECT_FALSE(reading.ratio) << rate << " Hz, " << seconds << " s";
            EXPECT_FALSE(reading.phase_deg);
            ASSERT_TRUE(reading.drift_hz);
            EXPECT_EQ(*reading.drifts_from, (Ratio{5, 7}));
            EXPECT_NEAR(*reading.drift_hz, 5 * r.fy_hz - 7 * r.fx_hz, 0.01);
        }
    }
}

// Pairs drawn at random whose figure turns a whole cycle or more over the stretch against every
// ratio up to 12:12 are never given one, whatever their levels, harmonics and noise.
TEST(SignalReader, PairsOffEveryRatioAreNeverGivenOne) {
    const int pairs = kSanitized ? 50 : 200;
    int tried = 0;
    for (std::uint64_t seed = 1; tried < pairs; ++seed) {
        int p = 0;
        int q = 0;
        Recipe r = random_lab_recipe(seed, p, q);
        std::mt19937_64 rng(seed);
        r.fy_hz = std::clamp(r.fy_hz * std::uniform_real_distribution<double>(0.8, 1.25)(rng), 20.0, r.rate_hz * 0.09);
        const Ratio nearest = analysis::nearest_ratio(r.fx_hz, r.fy_hz);
        if (std::fabs(analysis::figure_drift_hz(nearest, r.fx_hz, r.fy_hz)) * r.seconds < 1) continue;
        ++tried;
        const Reading reading = read_whole(generate(r), r.rate_hz);
        EXPECT_FALSE(reading.ratio) << "seed " << seed;
        ASSERT_TRUE(reading.drifts_from) << "seed " << seed;
        EXPECT_EQ(*reading.drifts_from, nearest) << "seed " << seed;
    }
}

// A ratio is given while the figure turns less than a quarter of its cycle over the stretch,
// and the drift, with its sign, once it turns more.
TEST(SignalReader, QuarterTurnDecidesTheRatio) {
    struct Case {
        double fx_hz, fy_hz, seconds;
        std::optional<Ratio> ratio;
        double drift_hz;  // where no ratio
    };
    const Case cases[] = {
        {440, 440.2, 1, Ratio{1, 1}, 0},  // a fifth of a turn
        {440, 440.3, 1, std::nullopt, 0.3},  {440, 439.7, 1, std::nullopt, -0.3}, {440, 440.3, 0.5, Ratio{1, 1}, 0},
        {400, 600.1, 1, Ratio{2, 3}, 0},  // 2 * 600.1 - 3 * 400 = 0.2
        {400, 600.15, 1, std::nullopt, 0.3}, {300, 1200.1, 2, Ratio{1, 4}, 0},    {300, 1200.2, 2, std::nullopt, 0.2},
    };
    for (const Case& c : cases) {
        const Reading reading = read_whole(generate(clean(c.fx_hz, c.fy_hz, 0, c.seconds)), 48000);
        EXPECT_EQ(reading.ratio, c.ratio) << c.fx_hz << " against " << c.fy_hz;
        if (c.ratio) {
            EXPECT_FALSE(reading.drift_hz);
        } else {
            ASSERT_TRUE(reading.drift_hz) << c.fy_hz;
            EXPECT_NEAR(*reading.drift_hz, c.drift_hz, 1e-3) << c.fy_hz;
        }
    }
}

// At 1:1 the channel ahead and the ellipse's y0/ymax, as a pupil reads them; at other ratios the
// phase in the form of the menu's cases, modulo 360/p, and nothing of a lead.
TEST(SignalReader, PhaseLeadAndEllipse) {
    struct Case {
        double fx_hz, fy_hz, phi_deg;
        double phase_deg;
        std::optional<Channel> leads;
        std::optional<double> y0_over_ymax;
    };
    const Case cases[] = {
        {440, 440, 30, 30, Channel::kY, 0.5},
        {440, 440, 330, 330, Channel::kX, 0.5},
        {440, 440, -30, 330, Channel::kX, 0.5},
        {440, 440, 90, 90, Channel::kY, 1},
        {440, 440, 150, 150, Channel::kY, 0.5},
        {440, 440, 210, 210, Channel::kX, 0.5},
        {440, 440, 0, 0, std::nullopt, 0},
        {440, 440, 180, 180, std::nullopt, 0},
        // The menu's ratio 1/2 with phase -pi/4: x = sin t, y = sin(2t - pi/4).
        {220, 440, -45, 315, std::nullopt, std::nullopt},
        {440, 220, -45, 135, std::nullopt, std::nullopt},  // 2:1 repeats every 180 degrees
        {660, 880, 100, 100, std::nullopt, std::nullopt},
        {660, 880, 200, 200 - 120, std::nullopt, std::nullopt},  // 3:4 repeats every 120 degrees
    };
    for (const Case& c : cases) {
        Recipe r = clean(c.fx_hz, c.fy_hz, c.phi_deg);
        r.x_phase_deg = 77;  // the phase is y's where x's is 0, wherever the recording starts
        const Reading reading = read_whole(generate(r), 48000);
        ASSERT_TRUE(reading.phase_deg) << c.phi_deg;
        EXPECT_NEAR(*reading.phase_deg, c.phase_deg, 0.01) << c.fx_hz << ":" << c.fy_hz << " at " << c.phi_deg;
        EXPECT_GE(*reading.phase_deg, 0);
        EXPECT_LT(*reading.phase_deg, 360.0 / reading.ratio->p);
        EXPECT_EQ(reading.leads, c.leads) << c.phi_deg;
        EXPECT_EQ(reading.y0_over_ymax.has_value(), c.y0_over_ymax.has_value());
        if (c.y0_over_ymax) {
            EXPECT_NEAR(*reading.y0_over_ymax, *c.y0_over_ymax, 1e-4) << c.phi_deg;
        }
    }
}

// A signal generator's other waves: square and triangle, their fundamentals read as a sine's.
TEST(SignalReader, SquareAndTriangleWaves) {
    const double rate = 44100;
    const double f = 250;
    std::vector<float> square(44100);
    std::vector<float> triangle(44100);
    for (std::size_t n = 0; n < square.size(); ++n) {
        const double turns = f * static_cast<double>(n) / rate + 30.0 / 360;  // 30 degrees ahead
        const double frac = turns - std::floor(turns);
        square[n] = frac < 0.5 ? 0.5f : -0.5f;
        triangle[n] = static_cast<float>(2 * std::fabs(2 * (frac - std::floor(frac + 0.75) + 0.25)) - 1) * 0.5f;
    }
    std::vector<float> sine(44100);
    for (std::size_t n = 0; n < sine.size(); ++n)
        sine[n] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * f * static_cast<double>(n) / rate));
    for (const std::vector<float>* wave : {&square, &triangle}) {
        SignalReader reader;
        const Reading reading = reader.read({sine, *wave}, rate, {0, sine.size()});
        ASSERT_TRUE(reading.y.frequency_hz);
        EXPECT_NEAR(*reading.y.frequency_hz / f, 1, 5e-4);
        ASSERT_EQ(reading.ratio, (Ratio{1, 1}));
        EXPECT_FALSE(reading.warnings.no_signal);
    }
}

// Mono, no signal and clipping, each only where it is so.
TEST(SignalReader, Warnings) {
    const double rate = 48000;
    const Generated tone = generate(clean(440, 660, 0));
    const std::vector<float> silence(tone.x.size(), 0.0f);
    const std::vector<float> dc(tone.x.size(), 0.25f);
    std::vector<float> noise(tone.x.size());
    std::mt19937_64 rng(7);
    std::normal_distribution<float> hiss(0, 0.01f);
    for (float& v : noise) v = hiss(rng);
    Recipe near_copy = clean(440, 440, 0);
    near_copy.snr_db = 50;  // two takes of one signal, each with its own noise
    const Generated takes = generate(near_copy);
    const Generated shifted = generate(clean(440, 440, 3));
    std::vector<float> clipped(tone.x.size());
    std::vector<float> loud(tone.x.size());
    std::vector<float> beyond(tone.x.size());
    for (std::size_t n = 0; n < clipped.size(); ++n) {
        const double s = std::sin(2 * std::numbers::pi * 440 * static_cast<double>(n) / rate);
        clipped[n] = static_cast<float>(std::clamp(1.3 * s, -1.0, 1.0));
        loud[n] = static_cast<float>(0.98 * s);
        beyond[n] = loud[n];
    }
    beyond[1000] = 1.2f;  // one sample past full scale, as a float file may hold
    struct Case {
        const char* name;
        const std::vector<float>& x;
        const std::vector<float>& y;
        bool mono, no_signal, clipping;
        bool x_frequency, y_frequency;
    };
    const Case cases[] = {
        {"a fifth", tone.x, tone.y, false, false, false, true, true},
        {"one channel twice", tone.x, tone.x, true, false, false, true, true},
        {"two takes of one signal", takes.x, takes.y, true, false, false, true, true},
        {"three degrees apart", shifted.x, shifted.y, false, false, false, true, true},
        {"y silent", tone.x, silence, false, true, false, true, false},
        {"x constant", dc, tone.y, false, true, false, false, true},
        {"y noise", tone.x, noise, false, true, false, true, false},
        {"both silent", silence, silence, false, true, false, false, false},
        {"x clipped", clipped, tone.y, false, false, true, true, true},
        {"x loud, not clipped", loud, tone.y, false, false, false, true, true},
        {"x beyond full scale", beyond, tone.y, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SignalReader reader;
        const Reading r = reader.read({c.x, c.y}, rate, {0, c.x.size()});
        EXPECT_EQ(r.warnings.mono, c.mono) << c.name;
        EXPECT_EQ(r.warnings.no_signal, c.no_signal) << c.name;
        EXPECT_EQ(r.warnings.clipping, c.clipping) << c.name;
        EXPECT_EQ(r.x.frequency_hz.has_value(), c.x_frequency) << c.name;
        EXPECT_EQ(r.y.frequency_hz.has_value(), c.y_frequency) << c.name;
        if (c.no_signal) {
            EXPECT_FALSE(r.ratio || r.drift_hz || r.phase_deg || r.leads) << c.name;
        }
        if (c.x_frequency) {
            EXPECT_NEAR(*r.x.frequency_hz, 440, 0.01) << c.name;
        }
    }
}

// Levels are the peak, in dBFS on a full scale; in a unit of the source's own (an oscilloscope's
// volts) the peak alone, and nothing clips.
TEST(SignalReader, Levels) {
    Recipe r = clean(440, 660, 0);
    r.x_amplitude = 0.5;
    r.y_amplitude = 0.05;
    r.y_dc = 0.01;
    const Generated g = generate(r);
    SignalReader reader;
    const Reading on_full_scale = reader.read(g.samples(), 48000, {0, g.x.size()});
    EXPECT_NEAR(on_full_scale.x.peak, 0.5, 1e-4);
    EXPECT_NEAR(*on_full_scale.x.level_dbfs, -6.02, 0.01);
    EXPECT_NEAR(on_full_scale.y.peak, 0.06, 1e-4);
    EXPECT_NEAR(*on_full_scale.y.level_dbfs, -24.44, 0.01);

    std::vector<float> volts(g.x.size());
    std::transform(g.x.begin(), g.x.end(), volts.begin(), [](float v) { return 6 * v; });
    const Reading in_volts = reader.read({volts, g.y, analysis::Scale::kOwnUnit}, 48000, {0, g.x.size()});
    EXPECT_NEAR(in_volts.x.peak, 3, 1e-3);
    EXPECT_FALSE(in_volts.x.level_dbfs);
    EXPECT_FALSE(in_volts.warnings.clipping);
    EXPECT_NEAR(*in_volts.x.frequency_hz, 440, 0.01);
}

// The screen reads a sliding stretch of what it has captured: the stretch asked for and no
// other frame, a stretch past the end cut to what there is, and one reader kept for stretches
// of every length reads as a fresh one.
TEST(SignalReader, ReadsTheStretchAskedFor) {
    const Generated fifth = generate(clean(440, 660, 0));
    const Generated unison = generate(clean(440, 440, 45));
    std::vector<float> x = fifth.x;
    std::vector<float> y = fifth.y;
    x.insert(x.end(), unison.x.begin(), unison.x.end());
    y.insert(y.end(), unison.y.begin(), unison.y.end());
    SignalReader kept;
    const analysis::StereoSamples both{x, y};
    EXPECT_EQ(kept.read(both, 48000, {0, 48000}).ratio, (Ratio{2, 3}));
    const Reading last = kept.read(both, 48000, Stretch::last(x.size(), 24000));
    EXPECT_EQ(last.ratio, (Ratio{1, 1}));
    EXPECT_NEAR(*last.phase_deg, 45, 0.05);
    EXPECT_EQ(last.seconds, 0.5);
    const Reading cut = kept.read(both, 48000, {90000, 48000});
    EXPECT_EQ(cut.seconds, 0.125);
    EXPECT_EQ(cut.ratio, (Ratio{1, 1}));
    EXPECT_EQ(kept.read(both, 48000, {x.size(), 100}).seconds, 0);
    EXPECT_EQ(Stretch::last(100, 500).frames, 100u);

    for (const std::size_t frames : {std::size_t{96000}, std::size_t{3000}, std::size_t{70001}, std::size_t{24000}}) {
        SignalReader fresh;
        const Stretch s = Stretch::last(x.size(), frames);
        const Reading a = kept.read(both, 48000, s);
        const Reading b = fresh.read(both, 48000, s);
        EXPECT_EQ(a.x.frequency_hz, b.x.frequency_hz) << frames;
        EXPECT_EQ(a.y.frequency_hz, b.y.frequency_hz) << frames;
        EXPECT_EQ(a.phase_deg, b.phase_deg) << frames;
        EXPECT_EQ(a.ratio, b.ratio) << frames;
    }
}

// Too few frames or periods to read, or no rate, is no signal, never a guess.
TEST(SignalReader, TooShortToRead) {
    const Generated g = generate(clean(100, 150, 0, 1));
    SignalReader reader;
    for (const std::size_t frames : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{1000}}) {
        const Reading r = reader.read(g.samples(), 48000, {0, frames});
        EXPECT_TRUE(r.warnings.no_signal) << frames;
        EXPECT_FALSE(r.ratio) << frames;
    }
    EXPECT_FALSE(reader.read(g.samples(), 48000, {0, 4800}).warnings.no_signal);  // 10 periods of x
    for (const double rate : {0.0, -48000.0, std::nan("")}) {
        const Reading r = reader.read(g.samples(), rate, {0, 48000});
        EXPECT_TRUE(r.warnings.no_signal) << rate;
        EXPECT_FALSE(r.x.frequency_hz) << rate;
        EXPECT_EQ(r.seconds, 0) << rate;
    }
}

}  // namespace

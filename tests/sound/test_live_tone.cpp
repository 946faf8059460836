#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "sound/live_tone.h"
#include "sound/sample_format.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPitchHz = 220;

sound::LiveFigure figure(int omega1, int omega2, double phase, double drift_hz = 0, double a1 = 1, double a2 = 1) {
    return {{{static_cast<float>(a1), 0, static_cast<float>(omega1)},
             {static_cast<float>(a2), static_cast<float>(phase), static_cast<float>(omega2)}},
            drift_hz};
}

// The largest step between two frames of a channel.
int largest_step(const std::vector<std::int16_t>& samples, int channel) {
    int largest = 0;
    for (std::size_t i = sound::kChannels + channel; i < samples.size(); i += sound::kChannels) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - sound::kChannels]));
    }
    return largest;
}

// The frames drawn as X and Y land on the figure: each within a hair of the curve
// x = sin(omega1 s), y = sin(omega2 s + phase), sampled finely, at half of full scale.
double farthest_from_curve(const std::vector<std::int16_t>& samples, int omega1, int omega2, double phase) {
    std::vector<std::pair<double, double>> curve;
    constexpr int kSamples = 20000;
    for (int i = 0; i < kSamples; ++i) {
        const double s = 2 * kPi * i / kSamples;
        curve.emplace_back(std::sin(omega1 * s), std::sin(omega2 * s + phase));
    }
    double farthest = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += sound::kChannels * 47) {
        const double x = samples[i] / (0.5 * 32767), y = samples[i + 1] / (0.5 * 32767);
        double nearest = 1e9;
        for (const auto& [cx, cy] : curve) nearest = std::min(nearest, std::hypot(cx - x, cy - y));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

TEST(LiveTone, PlayedAsXAndYItDrawsTheFigure) {
    for (const auto& [omega1, omega2, phase] :
         {std::tuple{3, 4, -kPi / 4}, std::tuple{1, 1, kPi / 3}, std::tuple{2, 5, -kPi / 8}, std::tuple{16, 15, 1.0}}) {
        sound::LiveTone tone(kPitchHz);
        const sound::LiveFigure f = figure(omega1, omega2, phase);
        tone.set(&f);
        std::vector<std::int16_t> samples;
        tone.render(sound::kSampleRate, samples);
        // After the fade in.
        samples.erase(samples.begin(), samples.begin() + 2 * sound::kFadeFrames * sound::kChannels);
        EXPECT_LT(farthest_from_curve(samples, omega1, omega2, phase), 0.005) << omega1 << ":" << omega2;
    }
}

// A drift of 0.5 Hz turns the figure once in 2 s: the vertical channel runs 0.5 Hz above its
// place, so that a turn of the relative phase takes 2 s.
TEST(LiveTone, ADriftTurnsTheFigureAtItsRate) {
    sound::LiveTone tone(kPitchHz);
    const sound::LiveFigure f = figure(1, 1, 0, 0.5);
    tone.set(&f);
    std::vector<std::int16_t> samples;
    tone.render(2 * sound::kSampleRate, samples);
    // The relative phase at a time, from where x crosses zero upwards: y there is sin(phase).
    const auto phase_near = [&](std::size_t frame) {
        for (std::size_t n = frame; n + 1 < samples.size() / 2; ++n) {
            if (samples[2 * n] < 0 && samples[2 * n + 2] >= 0) return std::asin(samples[2 * n + 1] / (0.5 * 32767));
        }
        return 99.0;
    };
    EXPECT_NEAR(phase_near(sound::kSampleRate / 4), kPi / 4, 0.02);
    EXPECT_NEAR(phase_near(sound::kSampleRate / 12), kPi / 12, 0.02);
    EXPECT_NEAR(phase_near(7 * sound::kSampleRate / 4), -kPi / 4, 0.02);
}

// Every change, of frequency, phase, amplitude, drift, start and end, is heard without a step
// larger than the waves' own: each is a crossfade.
TEST(LiveTone, NoChangeIsAClick) {
    sound::LiveTone tone(kPitchHz);
    std::vector<std::int16_t> samples;
    const sound::LiveFigure changes[] = {
        figure(1, 1, 0),
        figure(1, 2, 0),
        figure(1, 2, -kPi / 2),
        figure(3, 4, -kPi / 2),
        figure(3, 4, kPi / 8),
        figure(3, 4, kPi / 8, 0.3),
        figure(16, 15, kPi / 8, 0.3, 0.05, 1),
        figure(16, 16, kPi, 0),
        figure(1, 16, -kPi + 0.01),
    };
    for (const sound::LiveFigure& f : changes) {
        tone.set(&f);
        tone.render(sound::kSampleRate / 20, samples);
    }
    tone.set(nullptr);
    tone.render(sound::kFadeFrames, samples);
    EXPECT_FALSE(tone.sounding());
    // The steepest wave heard: half of full scale at the highest frequency, 1760 Hz at most.
    const double steepest = 0.5 * 32767 * 2 * kPi * 1760 / sound::kSampleRate;
    for (int c = 0; c < sound::kChannels; ++c) EXPECT_LT(largest_step(samples, c), steepest + 100) << c;
    // Silent after its fade out, and it fades in from silence.
    std::vector<std::int16_t> after;
    tone.render(100, after);
    for (const std::int16_t s : after) EXPECT_EQ(s, 0);
    EXPECT_LE(std::abs(samples[0]), 200);
}

}  // namespace

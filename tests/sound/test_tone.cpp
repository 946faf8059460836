#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "sound/tone.h"

namespace {

using sound::FigureCase;
using sound::Tone;

// The heard frequency of each channel, in hertz.
double heard_hz(const Tone& tone, int channel) {
    return std::fabs(tone.omega[channel]) * tone.u_per_frame * sound::kSampleRate / (2 * std::numbers::pi);
}

// The seven presets keep their ratios, so each sounds its interval, with the higher note
// moved into 110 to 1760 Hz by whole octaves from omega 1 = 220 Hz.
TEST(Tone, ThePresetsSoundTheirIntervals) {
    struct Interval {
        float omega1, omega2;
        double low_hz, high_hz;
        const char* name;
    };
    const Interval intervals[] = {
        {1, 1, 220, 220, "unison"},       {1, 2, 220, 440, "octave"}, {1, 3, 220, 660, "twelfth"},
        {2, 3, 440, 660, "fifth"},        {3, 4, 660, 880, "fourth"}, {2, 5, 440, 1100, "major tenth"},
        {3, 5, 660, 1100, "major sixth"},
    };
    for (const Interval& i : intervals) {
        const Tone tone = sound::tone_of({{1, 0, i.omega1}, {1, 0, i.omega2}}, sound::kDefaultPitchHz);
        EXPECT_NEAR(heard_hz(tone, 0), i.low_hz, 1e-9) << i.name;
        EXPECT_NEAR(heard_hz(tone, 1), i.high_hz, 1e-9) << i.name;
    }
}

TEST(Tone, TheHigherNoteIsMovedByWholeOctavesIntoItsRange) {
    struct Move {
        float omega1, omega2;
        double pitch_hz;
        double top_hz;
    };
    const Move moves[] = {
        {1, 1, 20, 160},                 // up three octaves
        {1, 1, 110, 110},                // the range's ends stay
        {1, 16, 110, 1760},              //
        {1, 1, 20000, 1250},             // down four
        {-3, 2, 220, 660},               // a negative frequency counts by its size
        {0.001f, 0.002f, 220, 112.64},   // up eight
        {1e6f, 2, 220, 1678.466796875},  // down seventeen
        {5, 4, 1000, 1250},              // down two
    };
    for (const Move& m : moves) {
        const Tone tone = sound::tone_of({{1, 0, m.omega1}, {1, 0, m.omega2}}, m.pitch_hz);
        const double top = std::max(heard_hz(tone, 0), heard_hz(tone, 1));
        EXPECT_GE(top, 110 - 1e-9) << m.omega1 << " " << m.omega2;
        EXPECT_LE(top, 1760 + 1e-9) << m.omega1 << " " << m.omega2;
        EXPECT_NEAR(top, m.top_hz, 1e-4) << m.omega1 << " " << m.omega2;
        // Whole octaves from the pitch: the ratio of u's rate to 2 pi pitch is a power of two.
        const double octaves = std::log2(tone.u_per_frame * sound::kSampleRate / (2 * std::numbers::pi * m.pitch_hz));
        EXPECT_NEAR(octaves, std::round(octaves), 1e-9);
        // And the pair moves together: the ratio is kept.
        EXPECT_NEAR(heard_hz(tone, 1) / heard_hz(tone, 0), std::fabs(m.omega2 / m.omega1), 1e-6);
    }
}

TEST(Tone, AmplitudesAreNormalisedToHalfOfFullScaleAndSilentChannelsRuleThemselvesOut) {
    struct Case {
        FigureCase figure;
        double left, right;
    };
    const Case cases[] = {
        {{{1, 0, 1}, {1, 0, 2}}, 0.5, 0.5},
        {{{3, 0, 1}, {-6, 0, 2}}, 0.25, -0.5},          // the larger magnitude at half scale; sign inverts
        {{{0.001f, 0, 1}, {0.002f, 0, 2}}, 0.25, 0.5},  // small amplitudes are as loud
        {{{0, 0, 1}, {2, 0, 3}}, 0, 0.5},               // zero amplitude: silent
        {{{2, 0, 0}, {1, 0, 3}}, 0, 0.5},               // zero frequency: silent, and not counted
        {{{0, 0, 0}, {0, 0, 0}}, 0, 0},                 // nothing at all
        {{{INFINITY, 0, 1}, {1, 0, 1}}, 0, 0.5},        // a value that is not finite: silent
        {{{1, NAN, 1}, {4, 0, 1}}, 0, 0.5},
    };
    for (const Case& c : cases) {
        const Tone tone = sound::tone_of(c.figure, sound::kDefaultPitchHz);
        EXPECT_DOUBLE_EQ(tone.peak[0], c.left) << c.figure.horizontal.amplitude << " " << c.figure.vertical.amplitude;
        EXPECT_DOUBLE_EQ(tone.peak[1], c.right) << c.figure.horizontal.amplitude << " " << c.figure.vertical.amplitude;
    }
    // Silent channels render as zeros.
    const Tone tone = sound::tone_of({{0, 0, 1}, {1, 0, 0}}, sound::kDefaultPitchHz);
    for (const std::int16_t s : sound::render(tone, 0, 2000)) ASSERT_EQ(s, 0);
}

// Every frame, fades included, against the signal computed here from its definition.
TEST(Tone, RenderedFramesFollowTheSignalWithTheirFades) {
    const FigureCase figure{{2, 0.3f, 3}, {-1, -0.5f, 5}};
    const Tone tone = sound::tone_of(figure, 220);
    struct Span {
        long long begin, end;
    };
    for (const Span span : {Span{0, 5000}, Span{1234, 1900}, Span{100, 400}, Span{7, 7}}) {
        const std::vector<std::int16_t> out = sound::render(tone, span.begin, span.end);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(span.end - span.begin) * 2);
        for (long long n = span.begin; n < span.end; ++n) {
            const double t = static_cast<double>(n) / 48000;
            const double fade =
                std::min({1.0, static_cast<double>(n - span.begin) / 480.0, static_cast<double>(span.end - n) / 480.0});
            // 5 * 220 = 1100 Hz lies in the range: no octave move.
            const double u = 2 * std::numbers::pi * 220 * t;
            const double left = 0.5 * std::sin(3 * u + 0.3f) * fade * 32767;
            const double right = -0.25 * std::sin(5 * u - 0.5f) * fade * 32767;
            const std::size_t i = static_cast<std::size_t>(n - span.begin) * 2;
            ASSERT_LE(std::fabs(out[i] - left), 0.5 + 1e-6) << "frame " << n;
            ASSERT_LE(std::fabs(out[i + 1] - right), 0.5 + 1e-6) << "frame " << n;
        }
        if (span.end > span.begin) {
            EXPECT_EQ(out[0], 0) << "a sound starts from silence";
            EXPECT_EQ(out[1], 0);
        }
    }
}

TEST(Tone, FramesOfSecondsRound) {
    EXPECT_EQ(sound::frames_of(2.0), 96000);
    EXPECT_EQ(sound::frames_of(0.6 + 1.5 + 0.6), 129600);
    EXPECT_EQ(sound::frames_of(1.0 / 96000), 1);
    EXPECT_EQ(sound::frames_of(0), 0);
    EXPECT_EQ(sound::frames_of(-1), 0);
    EXPECT_EQ(sound::frames_of(NAN), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "sound/figure_sound.h"

namespace {

using sound::FigureSound;
using sound::kChannels;
using sound::kFadeFrames;
using sound::kSampleRate;

// Preset 2's ratio, both channels sounding.
constexpr sound::FigureCase kFigure{{1, 0, 1}, {1, 0.5f, 2}};

long long frames_in(const std::vector<std::int16_t>& samples) {
    return static_cast<long long>(samples.size()) / kChannels;
}

int sample(const std::vector<std::int16_t>& samples, long long frame, int channel) {
    return samples[static_cast<std::size_t>(frame * kChannels + channel)];
}

TEST(FigureSound, LastsAsLongAsTheFigureIsDrawn) {
    struct Case {
        double length_s;
        long long frames;
    };
    const Case cases[] = {
        {2.0, 2 * kSampleRate},
        {0.5, kSampleRate / 2},
        {1.0 / kSampleRate * 0.4, 0},
        {0, 0},
        {-1, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        FigureSound figure;
        figure.begin(kFigure, sound::kDefaultPitchHz, c.length_s);
        EXPECT_EQ(figure.frames(), c.frames) << c.length_s << " s";
        EXPECT_EQ(frames_in(figure.rest_from(0)), c.frames) << c.length_s << " s";
    }
}

// Switched on in the middle of a drawing, the sound goes on in phase with the figure, faded in
// from silence where it is taken up, and ends with the figure, faded out.
TEST(FigureSound, TheRestGoesOnInPhaseFadedInWhereItIsTakenUp) {
    FigureSound figure;
    figure.begin(kFigure, sound::kDefaultPitchHz, 1.0);
    const std::vector<std::int16_t> whole = figure.rest_from(0);
    const long long from = kSampleRate / 4;
    const std::vector<std::int16_t> rest = figure.rest_from(0.25);
    ASSERT_EQ(frames_in(rest), figure.frames() - from);
    for (int c = 0; c < kChannels; ++c) {
        EXPECT_EQ(sample(rest, 0, c), 0) << "channel " << c;
        EXPECT_EQ(sample(rest, frames_in(rest) - 1, c), sample(whole, frames_in(whole) - 1, c)) << "channel " << c;
        // Past the fade the two agree to the sample.
        for (long long n = kFadeFrames; n < frames_in(rest) - kFadeFrames; n += 997) {
            EXPECT_EQ(sample(rest, n, c), sample(whole, from + n, c)) << "channel " << c << ", frame " << n;
        }
        // Within it the rest is quieter, never louder, than the whole.
        for (long long n = 1; n < kFadeFrames; n += 37) {
            EXPECT_LE(std::abs(sample(rest, n, c)), std::abs(sample(whole, from + n, c)) + 1) << "frame " << n;
        }
    }
}

TEST(FigureSound, NothingIsLeftPastItsEndOrOnceEnded) {
    FigureSound figure;
    figure.begin(kFigure, sound::kDefaultPitchHz, 1.0);
    EXPECT_TRUE(figure.rest_from(1.0).empty());
    EXPECT_TRUE(figure.rest_from(5.0).empty());
    EXPECT_EQ(frames_in(figure.rest_from(-3.0)), kSampleRate) << "a time before the start is the start";
    figure.end();
    EXPECT_EQ(figure.frames(), 0);
    EXPECT_TRUE(figure.rest_from(0).empty());
    EXPECT_TRUE(figure.cut_at(100).empty());
}

// The session's WAV cuts a figure where the next one starts, faded out at the cut.
TEST(FigureSound, ACutEndsFadedOutAndNeverRunsPastTheFigure) {
    FigureSound figure;
    figure.begin(kFigure, sound::kDefaultPitchHz, 1.0);
    const std::vector<std::int16_t> whole = figure.rest_from(0);
    const std::vector<std::int16_t> cut = figure.cut_at(kSampleRate / 3);
    ASSERT_EQ(frames_in(cut), kSampleRate / 3);
    for (int c = 0; c < kChannels; ++c) {
        EXPECT_EQ(sample(cut, 0, c), 0);
        EXPECT_EQ(sample(cut, kFadeFrames * 2, c), sample(whole, kFadeFrames * 2, c));
        EXPECT_LE(std::abs(sample(cut, frames_in(cut) - 1, c)), 32767 / kFadeFrames + 1) << "channel " << c;
    }
    EXPECT_EQ(figure.cut_at(10 * kSampleRate), whole);
    EXPECT_TRUE(figure.cut_at(-5).empty());
}

}  // namespace

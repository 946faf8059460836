/*
 * Checks how a figure made of two perpendicular sine oscillations is timed and placed: which times
 * a drawing passes through, how many passes that makes and which whole-number offsets each time
 * gives. PERIODO turns two frequencies into a closing time, pass_count turns an end time into a
 * number of passes, and point_offsets turns one time from pass_times into X and Y. The times are
 * SINGLE values stepped by PASSO, so the expected numbers depend on SINGLE rounding as much as on
 * the formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "figure/dislissa.h"
#include "figure/periodo.h"
#include "pass_times.h"

namespace {

// The SINGLE nearest to -pi/2, where the sine is at its lowest, so an oscillation with this phase
// starts at its negative extreme.
constexpr SINGLE kMinusHalfPi = -1.5707963705062866F;
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Each inner brace holds amplitude, phase and angular frequency in that order, first for X and
// then for Y. Both amplitudes are 1, so the scale given to point_offsets is also the largest
// offset.
SISTEMA preset(SINGLE omega1, SINGLE omega2, SINGLE phi2 = 0) { return SISTEMA{{1, 0, omega1}, {1, phi2, omega2}}; }

struct PresetPasses {
    SINGLE omega1, omega2, phi2;
    long long passes;
};

class PassCountOfPresets : public ::testing::TestWithParam<PresetPasses> {};

TEST_P(PassCountOfPresets, CountOnePassPerTimeBelowTheClosingTime) {
    const PresetPasses& c = GetParam();
    const std::optional<SINGLE> closing = PERIODO(c.omega1, c.omega2);
    // Has to be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(closing);
    EXPECT_EQ(pass_count(*closing), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Presets, PassCountOfPresets,
                         ::testing::Values(PresetPasses{1, 1, 0, 1885}, PresetPasses{1, 2, 0, 1885},
                                           PresetPasses{1, 3, 0, 1885},
                                           PresetPasses{2, 3, 0, 1886},  // 6.2834997 lies above T(1885)
                                           PresetPasses{3, 4, 0, 1885}, PresetPasses{2, 5, 0, 1885},
                                           PresetPasses{3, 5, 0, 1885}));

TEST(PassCount, EndAtTheFirstTimeThatReachesTheEnd) {
    const SINGLE step = static_cast<SINGLE>(PASSO);
    // The pass at T = 0 counts before any comparison with the end, so even an end of 0 gives one
    // pass.
    EXPECT_EQ(pass_count(0), 1);
    EXPECT_EQ(pass_count(step), 1);
    EXPECT_EQ(pass_count(std::nextafter(step, 1.0F)), 2);
    // Index 1885 needs a list of 1886 times. An end equal to T(1885) leaves passes 0 to 1884, and
    // the next SINGLE above it lets pass 1885 in as well.
    EXPECT_EQ(pass_count(pass_times(1886)[1885]), 1885);
    EXPECT_EQ(pass_count(std::nextafter(pass_times(1886)[1885], 7.0F)), 1886);
}

struct Step {
    SINGLE from, end;
    // The time left behind even when the result is false: from 0 with an end of PASSO, T still
    // moves to PASSO.
    SINGLE to;
    bool more;
};

class AdvanceTime : public ::testing::TestWithParam<Step> {};

TEST_P(AdvanceTime, StepsByPassoUntilTheEndOrUntilTheTimeStopsGrowing) {
    const Step& s = GetParam();
    SINGLE T = s.from;
    EXPECT_EQ(advance_time(T, s.end), s.more);
    EXPECT_EQ(T, s.to);
}

constexpr SINGLE kInfinity = std::numeric_limits<SINGLE>::infinity();
constexpr SINGLE kNaN = std::numeric_limits<SINGLE>::quiet_NaN();
constexpr SINGLE kBelow65536 = 65535.99609375F;  // the SINGLE just below 65536

// SINGLE values lie 1/256 apart just below 65536 and 1/128 apart from there on. A step of about
// 0.0033 is more than half the first gap, so it rounds up, but less than half the second, so it is
// lost.
INSTANTIATE_TEST_SUITE_P(Steps, AdvanceTime,
                         ::testing::Values(Step{0, 1, static_cast<SINGLE>(PASSO), true},
                                           Step{0, static_cast<SINGLE>(PASSO), static_cast<SINGLE>(PASSO), false},
                                           // Near 65536 a step rounds up to the next SINGLE, then to nothing.
                                           Step{kBelow65536, 125663.71F, 65536, true},
                                           Step{65536, 125663.71F, 65536, false}, Step{65536, kInfinity, 65536, false},
                                           Step{65536, kNaN, 65536, false}, Step{1e6F, kNaN, 1e6F, false}));

TEST(PassCount, EndWhereTheTimeStopsGrowingWhenTheEndIsNeverReached) {
    // A time that stops growing must end the count, or the counts below never end.
    SINGLE stalled = 65536;
    ASSERT_FALSE(advance_time(stalled, kInfinity));
    ASSERT_FALSE(advance_time(stalled, kNaN));
    // From 65536 on adding PASSO leaves a SINGLE time unchanged: T(17793716) = 65536 ends a
    // drawing up to 65536 before its pass, and a longer one after it.
    EXPECT_EQ(pass_count(65536), 17793716);
    // One more than for an end of 65536, because the pass at T = 65536 is itself counted before
    // the next step fails to grow.
    constexpr long long kPassesTo65536 = 17793717;
    EXPECT_EQ(pass_count(*PERIODO(0.00005F, 0.00005F)), kPassesTo65536);
    EXPECT_EQ(pass_count(kInfinity), kPassesTo65536);
    EXPECT_EQ(pass_count(kNaN), kPassesTo65536);
}

struct OffsetAt {
    int step;
    std::int32_t x, y;
};

// The steps index the list without a bounds check, so they must stay within 0 to 1885.
void check_offsets(const SISTEMA& oscillations, std::initializer_list<OffsetAt> points) {
    const std::vector<SINGLE> t = pass_times(1886);
    for (const OffsetAt& p : points) {
        const CRET s = point_offsets(oscillations, 140, t[static_cast<std::size_t>(p.step)]);
        EXPECT_EQ(s.X, p.x) << "pass " << p.step;
        EXPECT_EQ(s.Y, p.y) << "pass " << p.step;
    }
}

// At pass 1 T is about 0.00333: 140 * sin(T) = 0.47 gives 0 and 140 * sin(2T) = 0.93 gives 1, so
// offsets go to the nearest whole number and are not cut off.
TEST(Offsets, Preset2) {
    check_offsets(preset(1, 2), {{0, 0, 0},
                                 {1, 0, 1},
                                 {2, 1, 2},
                                 {3, 1, 3},
                                 {4, 2, 4},
                                 {5, 2, 5},
                                 {100, 46, 87},
                                 {471, 140, 0},
                                 {1882, -1, -3},
                                 {1883, -1, -2},
                                 {1884, 0, -1}});
}

TEST(Offsets, Preset4) { check_offsets(preset(2, 3), {{100, 87, 118}, {471, 0, -140}, {1885, 0, 0}}); }

TEST(Offsets, Preset4WithTheVerticalPhaseMinusHalfPiStartsAtTheBottom) {
    check_offsets(preset(2, 3, kMinusHalfPi), {{0, 0, -140}});
}

TEST(Offsets, Preset1RunsAlongTheDiagonal) {
    const SISTEMA oscillations = preset(1, 1);
    std::int32_t lowest = 0, highest = 0;
    for (SINGLE t : pass_times(1885)) {
        const CRET s = point_offsets(oscillations, 140, t);
        ASSERT_EQ(s.X, s.Y) << "T = " << t;
        lowest = std::min(lowest, s.X);
        highest = std::max(highest, s.X);
    }
    // No SINGLE time falls exactly on a peak of the sine, yet rounding brings the closest ones to
    // the full scale.
    EXPECT_EQ(lowest, -140);
    EXPECT_EQ(highest, 140);
}

TEST(Offsets, ScalesEachAmplitudeWithItsSign) {
    // sin(1 + 0.5) * 2 * 35 = 69.82 and sin(1 * 3 - 0.25) * -4 * 35 = -53.44
    const SISTEMA oscillations{{2, 0.5F, 1}, {-4, -0.25F, 3}};
    const CRET s = point_offsets(oscillations, 35, 1);
    // Cutting off the fraction of 69.82 would give 69 here.
    EXPECT_EQ(s.X, 70);
    EXPECT_EQ(s.Y, -53);
}

struct FarOut {
    SINGLE scale;
    std::int32_t x, y;
};

class OffsetsFarOut : public ::testing::TestWithParam<FarOut> {};

TEST_P(OffsetsFarOut, IsKeptIn32BitsAndSaturated) {
    // Both components at the top of their sine, the vertical one mirrored.
    const SISTEMA oscillations{{1, 1.5707963705062866F, 0}, {-1, 1.5707963705062866F, 0}};
    const FarOut& f = GetParam();
    const CRET s = point_offsets(oscillations, f.scale, 0);
    EXPECT_EQ(s.X, f.x);
    EXPECT_EQ(s.Y, f.y);
}

// 65546 is 65536 + 10, so a 16-bit result would show as 10. 3e9 exceeds 2147483647 and stops at
// the limit, the two limits change places for a negative scale, and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Scale, OffsetsFarOut,
                         ::testing::Values(FarOut{32767, 32767, -32767},        // still 16 bits
                                           FarOut{65546, 65546, -65546},        // not wrapped to 10, -10
                                           FarOut{3e9F, kInt32Max, kInt32Min},  // saturated
                                           FarOut{-3e9F, kInt32Min, kInt32Max},
                                           FarOut{std::numeric_limits<SINGLE>::infinity(), kInt32Max, kInt32Min},
                                           FarOut{std::numeric_limits<SINGLE>::quiet_NaN(), 0, 0}));

TEST(Offsets, ANaNAngleGivesTheCentre) {
    const SISTEMA oscillations{{1, 0, std::numeric_limits<SINGLE>::infinity()}, {1, 0, 1}};
    EXPECT_EQ(point_offsets(oscillations, 140, 0).X, 0);  // inf * 0
    EXPECT_EQ(point_offsets(oscillations, 140, 1).X, 0);  // sin(inf)
}

}  // namespace

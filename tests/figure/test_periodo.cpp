/*
 * Pins the closing time that PERIODO computes from two frequencies, down to the last bit, and the
 * inputs for which it must return no value. Three tables feed ClosingTime, one feeds
 * NoClosingTime, and a separate test compares both argument orders. The ratio of the frequencies
 * is taken in whole ten-thousandths, so some closing times differ slightly from the exact period.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

#include "figure/periodo.h"

namespace {

// Comparing bits is stricter than comparing values: 0.0 == -0.0 holds for SINGLE values, but their
// bit patterns differ.
std::uint32_t bits(SINGLE v) { return std::bit_cast<std::uint32_t>(v); }

constexpr SINGLE NaN = std::numeric_limits<SINGLE>::quiet_NaN();
constexpr SINGLE kInf = std::numeric_limits<SINGLE>::infinity();

struct Closing {
    SINGLE omega1, omega2;
    std::uint32_t expected;
};

// GoogleTest finds this function through the namespace of Closing, so both must stay in the same
// one; otherwise a failure shows the struct as raw bytes.
void PrintTo(const Closing& c, std::ostream* os) { *os << "PERIODO(" << c.omega1 << ", " << c.omega2 << ")"; }

class ClosingTime : public ::testing::TestWithParam<Closing> {};

TEST_P(ClosingTime, GivesTheClosingTimeToTheBit) {
    const Closing& c = GetParam();
    const std::optional<SINGLE> t = PERIODO(c.omega1, c.omega2);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(bits(*t), c.expected) << *t;
}

// A ratio of 1/3 becomes 3333, and 3 * 3333 = 9999 gives 0.9999 of 2 pi, about 6.28256. A ratio of
// 2/3 becomes 6667, and 3 * 6667 = 20001 gives 20001/20000 of 2 pi, about 6.2835.
INSTANTIATE_TEST_SUITE_P(Presets, ClosingTime,
                         ::testing::Values(Closing{1, 1, 0x40C90FDB}, Closing{1, 2, 0x40C90FDB},
                                           Closing{1, 3, 0x40C90AB5},  // 3333: closes before 2 pi
                                           Closing{2, 3, 0x40C9126E},  // 6667: closes after it
                                           Closing{3, 4, 0x40C90FDB}, Closing{2, 5, 0x40C90FDB},
                                           Closing{3, 5, 0x40C90FDC}));

// The exchange compares signed values, so 3 and 1 are swapped and give 3333, while -3 and 1 stay
// as they are, give exactly -30000 and close at a full 2 pi. In the last row 214748.359375 * 10000
// = 2147483593.75 still fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(Edges, ClosingTime,
                         ::testing::Values(Closing{3, 1, 0x40C90AB5},         // exchanged
                                           Closing{2, 2, 0x40490FDB},         // one period of either
                                           Closing{1, 1.5F, 0x4149126E},      // 12.566999
                                           Closing{0.5F, 0.25F, 0x41C90FDB},  // exchanged, 25.132742
                                           Closing{17, 32, 0x40C90B02},       // 5312.5 goes to the even 5312
                                           Closing{101, 10000, 0x3D7EC921},   // 0.0101: the search runs to H = 99
                                           Closing{1, 101, 0x3D7EC923},       // 0.0099 ends at H = 1 with P2 = 0
                                           Closing{0.05F, 10, 0x3F20D97B},    // one period of the frequency 10
                                           Closing{-3, 1, 0x40C90FDB},        // no exchange: -3 < 1
                                           Closing{-2, 3, 0x40C9126E},        // as for 2 and 3
                                           Closing{0.00005F, 0.00005F, 0x47F56FDB},  // 125663.71
                                           Closing{-214748.359375F, 1, 0x43C90FDB}   // the largest ratio that fits
                                           ));

// With one frequency at zero the time is 2 pi over the size of the other: pi for 2, pi / 2 for -4.
// With both at zero it must be positive zero, whatever the sign of the input zero.
INSTANTIATE_TEST_SUITE_P(ZeroFrequency, ClosingTime,
                         ::testing::Values(Closing{0, 2, 0x40490FDB},   // one period of the other
                                           Closing{2, 0, 0x40490FDB},   // exchanged, the same
                                           Closing{0, -4, 0x3FC90FDB},  // exchanged; the period of |-4|
                                           Closing{-4, 0, 0x3FC90FDB}, Closing{0, 0, 0x00000000},  // nothing moves
                                           Closing{-0.0F, 0, 0x00000000}  // a negative zero is zero too
                                           ));

// With the smaller of two positive frequencies first the ratio is at most 1, so its
// ten-thousandfold fits and each pair must have a closing time. The 13 values give 169 ordered
// pairs, equal ones included.
TEST(ClosingTimeSwap, PositiveFrequenciesInEitherOrderGiveTheSameTime) {
    const SINGLE frequencies[] = {1, 2, 3, 4, 5, 1.5F, 0.25F, 17, 32, 101, 10000, 0.05F, 7.3F};
    for (SINGLE a : frequencies)
        for (SINGLE b : frequencies) {
            const std::optional<SINGLE> ab = PERIODO(a, b);
            const std::optional<SINGLE> ba = PERIODO(b, a);
            ASSERT_TRUE(ab && ba) << a << ", " << b;
            EXPECT_EQ(bits(*ab), bits(*ba)) << a << ", " << b;
        }
}

struct Refusal {
    SINGLE omega1, omega2;
    const char* why;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.why; }

class NoClosingTime : public ::testing::TestWithParam<Refusal> {};

TEST_P(NoClosingTime, GivesNoClosingTime) {
    const Refusal& r = GetParam();
    const std::optional<SINGLE> t = PERIODO(r.omega1, r.omega2);
    // The streamed text is evaluated only when the check fails, which is when t holds a value, so
    // *t is not read from an empty optional.
    EXPECT_FALSE(t.has_value()) << r.why << ": " << *t;
}

// Large finite ratios need a negative first frequency here, since positive pairs are exchanged
// into a ratio of at most 1. For -214748.375, the SINGLE next to the largest accepted one, the
// ten-thousandfold is -2147483750, just past -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Beyond32Bits, NoClosingTime,
    ::testing::Values(Refusal{-1e6F, 1, "ratio 1e6: ten-thousandfold beyond 32 bits"},
                      Refusal{-214748.375F, 1, "first ratio whose ten-thousandfold is beyond 32 bits"},
                      Refusal{1, -1e6F, "exchanged, ratio 1e6"}, Refusal{-1e10F, -1, "both negative, ratio 1e10"},
                      Refusal{NaN, 1, "NaN first"}, Refusal{1, NaN, "NaN second"}, Refusal{0, NaN, "zero and NaN"},
                      Refusal{NaN, NaN, "both NaN"}, Refusal{-kInf, 1, "infinite ratio"},
                      Refusal{kInf, kInf, "infinity over infinity"},
                      Refusal{-3e38F, 1e-38F, "ratio too large for a SINGLE"},
                      Refusal{-1e-37F, 1e-42F, "result too large for a SINGLE"},
                      Refusal{0, 1e-45F, "one period of a denormal frequency overflows"}));

}  // namespace

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

#include "figure/periodo.h"

namespace {

std::uint32_t bits(SINGLE v) { return std::bit_cast<std::uint32_t>(v); }

constexpr SINGLE NaN = std::numeric_limits<SINGLE>::quiet_NaN();
constexpr SINGLE INF = std::numeric_limits<SINGLE>::infinity();

struct Chiusura {
    SINGLE om1, om2;
    std::uint32_t atteso;
};

void PrintTo(const Chiusura& c, std::ostream* os) { *os << "PERIODO(" << c.om1 << ", " << c.om2 << ")"; }

class Periodo : public ::testing::TestWithParam<Chiusura> {};

TEST_P(Periodo, GivesTheClosingTimeToTheBit) {
    const Chiusura& c = GetParam();
    const std::optional<SINGLE> t = PERIODO(c.om1, c.om2);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(bits(*t), c.atteso) << *t;
}

INSTANTIATE_TEST_SUITE_P(Presets, Periodo,
                         ::testing::Values(Chiusura{1, 1, 0x40C90FDB}, Chiusura{1, 2, 0x40C90FDB},
                                           Chiusura{1, 3, 0x40C90AB5},  // 3333: closes before 2 pi
                                           Chiusura{2, 3, 0x40C9126E},  // 6667: closes after it
                                           Chiusura{3, 4, 0x40C90FDB}, Chiusura{2, 5, 0x40C90FDB},
                                           Chiusura{3, 5, 0x40C90FDC}));

INSTANTIATE_TEST_SUITE_P(Margini, Periodo,
                         ::testing::Values(Chiusura{3, 1, 0x40C90AB5},         // exchanged
                                           Chiusura{2, 2, 0x40490FDB},         // one period of either
                                           Chiusura{1, 1.5F, 0x4149126E},      // 12.566999
                                           Chiusura{0.5F, 0.25F, 0x41C90FDB},  // exchanged, 25.132742
                                           Chiusura{17, 32, 0x40C90B02},       // 5312.5 goes to the even 5312
                                           Chiusura{101, 10000, 0x3D7EC921},   // 0.0101: the search runs to H = 99
                                           Chiusura{1, 101, 0x3D7EC923},       // 0.0099 ends at H = 1 with P2 = 0
                                           Chiusura{0.05F, 10, 0x3F20D97B},    // one period of the frequency 10
                                           Chiusura{-3, 1, 0x40C90FDB},        // no exchange: -3 < 1
                                           Chiusura{-2, 3, 0x40C9126E},        // as for 2 and 3
                                           Chiusura{0.00005F, 0.00005F, 0x47F56FDB},  // 125663.71
                                           Chiusura{-214748.359375F, 1, 0x43C90FDB}   // the largest ratio that fits
                                           ));

INSTANTIATE_TEST_SUITE_P(FrequenzaZero, Periodo,
                         ::testing::Values(Chiusura{0, 2, 0x40490FDB},   // one period of the other
                                           Chiusura{2, 0, 0x40490FDB},   // exchanged, the same
                                           Chiusura{0, -4, 0x3FC90FDB},  // exchanged; the period of |-4|
                                           Chiusura{-4, 0, 0x3FC90FDB}, Chiusura{0, 0, 0x00000000},  // nothing moves
                                           Chiusura{-0.0F, 0, 0x00000000}  // a negative zero is zero too
                                           ));

TEST(PeriodoScambio, PositiveFrequenciesInEitherOrderGiveTheSameTime) {
    const SINGLE frequenze[] = {1, 2, 3, 4, 5, 1.5F, 0.25F, 17, 32, 101, 10000, 0.05F, 7.3F};
    for (SINGLE a : frequenze)
        for (SINGLE b : frequenze) {
            const std::optional<SINGLE> ab = PERIODO(a, b);
            const std::optional<SINGLE> ba = PERIODO(b, a);
            ASSERT_TRUE(ab && ba) << a << ", " << b;
            EXPECT_EQ(bits(*ab), bits(*ba)) << a << ", " << b;
        }
}

struct Rifiuto {
    SINGLE om1, om2;
    const char* perche;
};

void PrintTo(const Rifiuto& r, std::ostream* os) { *os << r.perche; }

class PeriodoSenzaChiusura : public ::testing::TestWithParam<Rifiuto> {};

TEST_P(PeriodoSenzaChiusura, GivesNoClosingTime) {
    const Rifiuto& r = GetParam();
    const std::optional<SINGLE> t = PERIODO(r.om1, r.om2);
    EXPECT_FALSE(t.has_value()) << r.perche << ": " << *t;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PeriodoSenzaChiusura,
    ::testing::Values(Rifiuto{-1e6F, 1, "ratio 1e6: ten-thousandfold beyond 32 bits"},
                      Rifiuto{-214748.375F, 1, "first ratio whose ten-thousandfold is beyond 32 bits"},
                      Rifiuto{1, -1e6F, "exchanged, ratio 1e6"}, Rifiuto{-1e10F, -1, "both negative, ratio 1e10"},
                      Rifiuto{NaN, 1, "NaN first"}, Rifiuto{1, NaN, "NaN second"}, Rifiuto{0, NaN, "zero and NaN"},
                      Rifiuto{NaN, NaN, "both NaN"}, Rifiuto{-INF, 1, "infinite ratio"},
                      Rifiuto{INF, INF, "infinity over infinity"},
                      Rifiuto{-3e38F, 1e-38F, "ratio too large for a SINGLE"},
                      Rifiuto{-1e-37F, 1e-42F, "result too large for a SINGLE"},
                      Rifiuto{0, 1e-45F, "one period of a denormal frequency overflows"}));

}  // namespace

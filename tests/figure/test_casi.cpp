#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "figure/casi.h"

namespace {

std::uint32_t bits(SINGLE v) { return std::bit_cast<std::uint32_t>(v); }

TEST(Assegna, WritesThePresetsAndAnEmptyUserCase) {
    for (int caso = 1; caso <= MAXCASI; ++caso) TABCASI[caso] = SISTEMA{{9, 9, 9}, {9, 9, 9}};
    ASSEGNA();
    struct Riga {
        SINGLE a1, fi1, om1, a2, fi2, om2;
    };
    const Riga attese[MAXCASI + 1] = {
        {},
        {1, 0, 1, 1, 0, 1},
        {1, 0, 1, 1, 0, 2},
        {1, 0, 1, 1, 0, 3},
        {1, 0, 2, 1, 0, 3},
        {1, 0, 3, 1, 0, 4},
        {1, 0, 2, 1, 0, 5},
        {1, 0, 3, 1, 0, 5},
        {0, 0, 0, 0, 0, 0},
    };
    for (int caso = 1; caso <= MAXCASI; ++caso) {
        SCOPED_TRACE(caso);
        const SISTEMA& s = TABCASI[caso];
        const Riga& r = attese[caso];
        EXPECT_EQ(bits(s.SENO1.A), bits(r.a1));
        EXPECT_EQ(bits(s.SENO1.FI), bits(r.fi1));
        EXPECT_EQ(bits(s.SENO1.OMEGA), bits(r.om1));
        EXPECT_EQ(bits(s.SENO2.A), bits(r.a2));
        EXPECT_EQ(bits(s.SENO2.FI), bits(r.fi2));
        EXPECT_EQ(bits(s.SENO2.OMEGA), bits(r.om2));
    }
}

TEST(Assegna, EveryPresetIsScaledTo140Pixels) {
    ASSEGNA();
    for (int caso = 1; caso < MAXCASI; ++caso) EXPECT_EQ(REGOLAZOOM(TABCASI[caso]), 140.0F) << caso;
}

struct CasoZoom {
    SINGLE a1, a2;
    std::uint32_t atteso;
};

class Regolazoom : public ::testing::TestWithParam<CasoZoom> {};

TEST_P(Regolazoom, DividesByTheSignedLargerAmplitude) {
    const CasoZoom& c = GetParam();
    SISTEMA s;
    s.SENO1 = {c.a1, 0.5F, 2};
    s.SENO2 = {c.a2, -0.25F, 3};
    EXPECT_EQ(bits(REGOLAZOOM(s)), c.atteso) << c.a1 << ", " << c.a2 << " gives " << REGOLAZOOM(s);
}

INSTANTIATE_TEST_SUITE_P(Regola, Regolazoom,
                         ::testing::Values(CasoZoom{1, 1, 0x430C0000},              // 140
                                           CasoZoom{2, 1, 0x428C0000},              // 70
                                           CasoZoom{1, 2, 0x428C0000},              // 70
                                           CasoZoom{0.5F, 0.5F, 0x438C0000},        // 280, second branch
                                           CasoZoom{-1, 1, 0x430C0000},             // 140: -1 is not greater
                                           CasoZoom{-1, -2, 0xC30C0000},            // -140: -1 is greater
                                           CasoZoom{3, 1, 0x423AAAAB},              // 46.666668, rounded once
                                           CasoZoom{1, 0.3F, 0x430C0000},           // 140
                                           CasoZoom{1e-30F, 1e-31F, 0x74DCE18D}));  // 1.4e32: tiny is not zero

INSTANTIATE_TEST_SUITE_P(Zero, Regolazoom,
                         ::testing::Values(CasoZoom{0, 0, 0x430C0000},     // nothing to draw: 140
                                           CasoZoom{0, -1, 0x430C0000},    // 140 / |-1|
                                           CasoZoom{-1, 0, 0x430C0000},    // divisor SENO2.A = 0
                                           CasoZoom{0, -4, 0x420C0000},    // 35
                                           CasoZoom{-2, 0, 0x428C0000},    // 70
                                           CasoZoom{-0.0F, 0, 0x430C0000}  // a negative zero is zero too
                                           ));

}  // namespace

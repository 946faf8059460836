/*
 * Checks the table of cases that ASSEGNA() fills and the scale that zoom_for() derives from a
 * case's two amplitudes. Results are compared mostly by their bits, so a different rounding or the
 * sign of a zero shows. The zoom cases come in two groups, the plain division and what replaces it
 * when the divisor is zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "figure/casi.h"

namespace {

// Equality of floats would take -0 for 0; their bits differ.
std::uint32_t bits(SINGLE v) { return std::bit_cast<std::uint32_t>(v); }

TEST(CaseTable, WritesThePresetsAndAnEmptyUserCase) {
    // TABCASI is global and may already be filled. The nines make a field that ASSEGNA() leaves
    // alone visible, above all in the user case, whose expected values are all zero.
    for (int case_number = 1; case_number <= MAXCASI; ++case_number)
        TABCASI[case_number] = SISTEMA{{9, 9, 9}, {9, 9, 9}};
    ASSEGNA();
    struct Row {
        SINGLE a1, phi1, omega1, a2, phi2, omega2;
    };
    // Row 0 is a filler, so that a row's index is its case number.
    const Row expected_rows[MAXCASI + 1] = {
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
    for (int case_number = 1; case_number <= MAXCASI; ++case_number) {
        SCOPED_TRACE(case_number);
        const SISTEMA& s = TABCASI[case_number];
        const Row& r = expected_rows[case_number];
        EXPECT_EQ(bits(s.SENO1.A), bits(r.a1));
        EXPECT_EQ(bits(s.SENO1.FI), bits(r.phi1));
        EXPECT_EQ(bits(s.SENO1.OMEGA), bits(r.omega1));
        EXPECT_EQ(bits(s.SENO2.A), bits(r.a2));
        EXPECT_EQ(bits(s.SENO2.FI), bits(r.phi2));
        EXPECT_EQ(bits(s.SENO2.OMEGA), bits(r.omega2));
    }
}

TEST(CaseTable, EveryPresetIsScaledTo140Pixels) {
    ASSEGNA();
    for (int case_number = 1; case_number < MAXCASI; ++case_number)
        EXPECT_EQ(zoom_for(TABCASI[case_number]), 140.0F) << case_number;
}

struct ZoomCase {
    SINGLE a1, a2;
    std::uint32_t expected;
};

class ZoomRule : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomRule, DividesByTheSignedLargerAmplitude) {
    const ZoomCase& c = GetParam();
    SISTEMA s;
    // Phases and frequencies differ from the amplitudes, so a rule that read the wrong field would
    // give another zoom.
    s.SENO1 = {c.a1, 0.5F, 2};
    s.SENO2 = {c.a2, -0.25F, 3};
    EXPECT_EQ(bits(zoom_for(s)), c.expected) << c.a1 << ", " << c.a2 << " gives " << zoom_for(s);
}

// The divisor is SENO1.A if it is greater than SENO2.A, otherwise SENO2.A, signs included. For -1
// and -2 the greater is -1, and 140 / -1 gives a zoom of -140.
INSTANTIATE_TEST_SUITE_P(Rule, ZoomRule,
                         ::testing::Values(ZoomCase{1, 1, 0x430C0000},              // 140
                                           ZoomCase{2, 1, 0x428C0000},              // 70
                                           ZoomCase{1, 2, 0x428C0000},              // 70
                                           ZoomCase{0.5F, 0.5F, 0x438C0000},        // 280, second branch
                                           ZoomCase{-1, 1, 0x430C0000},             // 140: -1 is not greater
                                           ZoomCase{-1, -2, 0xC30C0000},            // -140: -1 is greater
                                           ZoomCase{3, 1, 0x423AAAAB},              // 46.666668, rounded once
                                           ZoomCase{1, 0.3F, 0x430C0000},           // 140
                                           ZoomCase{1e-30F, 1e-31F, 0x74DCE18D}));  // 1.4e32: tiny is not zero

// When the chosen divisor is zero, the size of the other amplitude takes its place: for 0 and -4
// the greater is 0, so the zoom is 140 / 4 = 35. With both zero it is 140.
INSTANTIATE_TEST_SUITE_P(Zero, ZoomRule,
                         ::testing::Values(ZoomCase{0, 0, 0x430C0000},     // nothing to draw: 140
                                           ZoomCase{0, -1, 0x430C0000},    // 140 / |-1|
                                           ZoomCase{-1, 0, 0x430C0000},    // divisor SENO2.A = 0
                                           ZoomCase{0, -4, 0x420C0000},    // 35
                                           ZoomCase{-2, 0, 0x428C0000},    // 70
                                           ZoomCase{-0.0F, 0, 0x430C0000}  // a negative zero is zero too
                                           ));

}  // namespace

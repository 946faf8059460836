/*
 * Checks how texts typed for a curve's phase and frequency ratio become values and labels.
 * parse_phase and parse_ratio return an optional, empty when the text is refused; the tests run
 * tables of accepted texts through them, then lists of texts that must be refused, and check the
 * labels that phase_text and ratio_text build. The phases of the menu's keys are compared with
 * those the menu itself stores.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

#include "screens/dismenu.h"
#include "sheets/labels.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Phases as a teacher types them: numbers in radians or multiples of pi, from -2 pi to 2 pi,
// labelled as the menu writes them, with the menu's key where it is one of its four.
TEST(SheetLabels, PhasesAreReadAndLabelled) {
    struct Case {
        const char* text;
        double radians;
        const char* label;
        char key;  // 0: none
    };
    // Multiples of pi are reduced to lowest terms, so -2pi/8 is -Pi/4 with key C. A plain number
    // other than zero is labelled with three decimals and gets no key even when near one: -0.7854
    // reads -0.785, and 1e-4 reads 0.000, not the 0 of key A.
    const Case read[] = {
        {"0", 0, "0", 'A'},
        {"-0", 0, "0", 'A'},
        {"-pi/2", -kPi / 2, "-Pi/2", 'B'},
        {"-PI/4", -kPi / 4, "-Pi/4", 'C'},
        {"-Pi/8", -kPi / 8, "-Pi/8", 'D'},
        {"-2pi/8", -kPi / 4, "-Pi/4", 'C'},
        {"3pi/8", 3 * kPi / 8, "3Pi/8", 0},
        {"+3*pi/8", 3 * kPi / 8, "3Pi/8", 0},
        {"pi", kPi, "Pi", 0},
        {"-2pi", -2 * kPi, "-2Pi", 0},
        {"2pi", 2 * kPi, "2Pi", 0},
        {"16pi/8", 2 * kPi, "2Pi", 0},
        {"0pi", 0, "0", 'A'},
        {"0.3", 0.3, "0.300", 0},
        {"-0.7854", -0.7854, "-0.785", 0},
        {"6.283", 6.283, "6.283", 0},
        {"-6.283", -6.283, "-6.283", 0},
        {"1e-4", 1e-4, "0.000", 0},
    };
    for (const Case& c : read) {
        const std::optional<sheets::Phase> phase = sheets::parse_phase(c.text);
        ASSERT_TRUE(phase) << c.text;
        EXPECT_DOUBLE_EQ(phase->radians, c.radians) << c.text;
        EXPECT_EQ(phase->label, c.label) << c.text;
        EXPECT_EQ(phase->menu_key.value_or(0), c.key) << c.text;
    }
    // 2 pi is about 6.283185, so 6.2832 is already too large, as is 17pi/8 against 16pi/8.
    for (const char* refused :
         {"",     "x",   "6.2832", "-6.2832", "17pi/8", "-17pi/8", "pi/0", "pi/-4", "pi/",  "pi4",  "--1",
          "+-pi", "-+1", "1e400",  "inf",     "nan",    "0x1",     "1,5",  "2 pi",  "pipi", "1.5pi"}) {
        EXPECT_FALSE(sheets::parse_phase(refused)) << refused;
    }
    EXPECT_EQ(sheets::phase_text(*sheets::parse_phase("-pi/4")), "C = -Pi/4");
    EXPECT_EQ(sheets::phase_text(*sheets::parse_phase("0.3")), "0.300");
}

// Each of the menu's keys gives, as a sheet's phase, the very phase the menu stores for it.
TEST(SheetLabels, TheMenusPhasesAreTheMenus) {
    for (const MenuPhase& p : kMenuPhases) {
        const sheets::Phase phase = sheets::menu_phase(p.key);
        // The sheet's phase is a double, so it is rounded to float before the exact comparison
        // with the menu's stored value.
        EXPECT_EQ(static_cast<float>(phase.radians), stored_phase(p)) << p.key;
        EXPECT_EQ(phase.menu_key.value_or(0), p.key);
    }
    EXPECT_EQ(sheets::phase_text(sheets::menu_phase('A')), "A = 0");
    EXPECT_EQ(sheets::phase_text(sheets::menu_phase('D')), "D = -Pi/8");
}

TEST(SheetLabels, RatiosAreReadAndLabelledInLowestTerms) {
    struct Case {
        const char* text;
        int x, y;
        const char* label;
    };
    // Only the label is reduced: 2:4 keeps 2 and 4 as its frequencies but reads 1/2, and a
    // denominator of 1 is left out, so 16:16 reads 1.
    const Case read[] = {
        {"1:1", 1, 1, "Omega1/Omega2 = 1"},         {"3:4", 3, 4, "Omega1/Omega2 = 3/4"},
        {"3/4", 3, 4, "Omega1/Omega2 = 3/4"},       {"2:4", 2, 4, "Omega1/Omega2 = 1/2"},
        {"2:1", 2, 1, "Omega1/Omega2 = 2"},         {"16:16", 16, 16, "Omega1/Omega2 = 1"},
        {"15:16", 15, 16, "Omega1/Omega2 = 15/16"},
    };
    for (const Case& c : read) {
        const std::optional<sheets::Ratio> ratio = sheets::parse_ratio(c.text);
        ASSERT_TRUE(ratio) << c.text;
        EXPECT_EQ(ratio->omega_x, c.x) << c.text;
        EXPECT_EQ(ratio->omega_y, c.y) << c.text;
        EXPECT_EQ(sheets::ratio_text(*ratio), c.label) << c.text;
    }
    // Both numbers must be whole and from 1 to 16, without sign or spaces.
    for (const char* refused :
         {"", "1", "0:1", "1:0", "17:1", "1:17", "-1:2", "1:", ":1", "a:b", "1:2:3", "1.5:2", "1 :2", "+1:2"}) {
        EXPECT_FALSE(sheets::parse_ratio(refused)) << refused;
    }
}

}  // namespace

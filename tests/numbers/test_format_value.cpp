/*
 * Compares format_value with exact strings from two tables, with expected_text over random floats
 * and floats near rounding ties, and with fixed texts for infinities and NaNs. A last sweep over
 * the exponents checks just the length and the place of the point. expected_text rounds in long
 * double on its own, so the two calculations can disagree.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "numbers/format_value.h"

namespace {

struct Example {
    SINGLE value;
    const char* text;
};

const Example kExamples[] = {
    {1.0f, "   1.000"},
    {0.0f, "   0.000"},
    {2.0f, "   2.000"},
    {3.0f, "   3.000"},
    {5.0f, "   5.000"},
    {static_cast<SINGLE>(-std::numbers::pi_v<long double> / 2), "  -1.571"},
    {static_cast<SINGLE>(-std::numbers::pi_v<long double> / 4), "  -0.785"},
    {static_cast<SINGLE>(-std::numbers::pi_v<long double> / 8), "  -0.393"},
    {-0.0f, "  -0.000"},
    {-0.0004f, "  -0.000"},
    {0.0005f, "   0.001"},
    {0.0625f, "   0.063"},
    {1.0625f, "   1.063"},
    {2.0005f, "   2.000"},
    {9.9995f, "  10.000"},
    {140.0f, " 140.000"},
    {1234.5678f, "1234.568"},
    {12345.678f, "12345.678"},
    {-1234567.0f, "-1234567.000"},
    {1e20f, "100000002004087734000.000"},
    {FLT_MAX, " 3.40282346638528860E+0038"},
};

class ValueTextExamples : public ::testing::TestWithParam<Example> {};

TEST_P(ValueTextExamples, GivesTheWorkedText) { EXPECT_EQ(format_value(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Table, ValueTextExamples, ::testing::ValuesIn(kExamples));

// Exact halves and the digits next to them, on both sides of zero, and the edges of the three forms.
const Example kEdges[] = {
    {-0.0625f, "  -0.063"},
    {0.0625f - 0x1p-27f, "   0.062"},
    {-2.0005f, "  -2.000"},
    {999.9995f, "1000.000"},
    {-999.9995f, "-1000.000"},
    {0.99951171875f, "   1.000"},
    {0x1p-149f, "   0.000"},
    {-0x1p-149f, "  -0.000"},
    {1e18f, "999999984306749440.000"},
    {std::nextafter(1e18f, 1e19f), "1000000053026226180.000"},
    {-1e20f, "-100000002004087734000.000"},
    {1e36f, "999999961690316245000000000000000000.000"},
    {std::nextafter(1e36f, 1e37f), " 1.00000004091847876E+0036"},
    {-std::nextafter(1e36f, 1e37f), "-1.00000004091847876E+0036"},
    {1e37f, " 9.99999993381581251E+0036"},
    {-FLT_MAX, "-3.40282346638528860E+0038"},
};

class ValueTextEdges : public ::testing::TestWithParam<Example> {};

TEST_P(ValueTextEdges, RoundsFromTheExactValue) { EXPECT_EQ(format_value(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Table, ValueTextEdges, ::testing::ValuesIn(kEdges));

// Below 2^53 / 1000 the float times 1000 is exact in long double, so roundl (halves away from
// zero) gives the 3 decimals independently.
std::string expected_text(SINGLE v) {
    const long double thousandths = std::roundl(std::fabs(static_cast<long double>(v)) * 1000.0L);
    char buf[64];
    // The sign is read from v because fabs removed it above, so -0.0004f still gives -0.000. For
    // 1.0625f, thousandths is 1063, split into 1 and 063.
    std::snprintf(buf, sizeof buf, "%s%.0Lf.%03d", std::signbit(v) ? "-" : "", std::floor(thousandths / 1000.0L),
                  static_cast<int>(std::fmod(thousandths, 1000.0L)));
    std::string s = buf;
    return s.size() < 8 ? std::string(8 - s.size(), ' ') + s : s;
}

TEST(ValueText, MatchesExactRoundingOverRandomFloats) {
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    int compared = 0;
    while (compared < 20000) {
        const SINGLE v = std::bit_cast<SINGLE>(bits(gen));
        // The negated test also skips NaN, for which the comparison is false. Skipped draws do not
        // count toward the 20000, and 1e12 stays under the limit of expected_text, about 9.007e12.
        if (!(std::fabs(v) < 1e12f)) continue;
        ASSERT_EQ(format_value(v), expected_text(v)) << "bits " << std::bit_cast<std::uint32_t>(v);
        ++compared;
    }
}

TEST(ValueText, MatchesExactRoundingOnHalvesNearWholeThousandths) {
    // k/1000 + 1/2000 and its float neighbours, where ties and near-ties sit.
    for (int k = 0; k < 5000; ++k) {
        // For k = 62 this is exactly 0.0625, a tie that gives 0.063, while the float below it
        // gives 0.062. Where the half has no exact float, the nearest one decides by its side.
        const SINGLE halfway = static_cast<SINGLE>((k + 0.5) / 1000.0);
        for (SINGLE v : {std::nextafter(halfway, 0.0f), halfway, std::nextafter(halfway, 1e9f)}) {
            ASSERT_EQ(format_value(v), expected_text(v)) << v;
            ASSERT_EQ(format_value(-v), expected_text(-v)) << -v;
        }
    }
}

TEST(ValueText, NonFiniteValuesGiveAShortSignedText) {
    EXPECT_EQ(format_value(std::numeric_limits<SINGLE>::infinity()), "     inf");
    EXPECT_EQ(format_value(-std::numeric_limits<SINGLE>::infinity()), "    -inf");
    EXPECT_EQ(format_value(std::numeric_limits<SINGLE>::quiet_NaN()), "     nan");
    EXPECT_EQ(format_value(std::bit_cast<SINGLE>(0xFFC00001u)), "    -nan");
}

TEST(ValueText, EveryExponentOfEveryFloatGivesAFormOfTheRightLength) {
    // Stops at 254 because exponent 255 holds the infinities and NaNs; exponent 0 brings in zero
    // and the subnormals.
    for (std::uint32_t e = 0; e < 255; ++e) {
        for (std::uint32_t m : {0u, 1u, 0x400000u, 0x7FFFFFu}) {
            const SINGLE v = std::bit_cast<SINGLE>(e << 23 | m);
            const std::string t = format_value(v);
            // 1e36f itself has the plain form in kEdges, but no sampled pattern equals it. The 26
            // characters are a sign or space, a digit, the point, 17 digits and a 6-character
            // exponent.
            if (v >= 1e36f) {
                EXPECT_EQ(t.size(), 26u) << t;
            } else {
                // The integer part keeps all its digits, followed by the point and 3 decimals.
                char whole[64];
                std::snprintf(whole, sizeof whole, "%.0f", std::floor(static_cast<double>(v)));
                // Rounding up adds no digit for these samples: the float just below 1 becomes
                // 1.000, still with one digit before the point.
                EXPECT_EQ(t.size(), std::max<std::size_t>(8, std::string(whole).size() + 4)) << t;
                EXPECT_EQ(t.substr(t.size() - 4, 1), ".") << t;
            }
        }
    }
}

}  // namespace

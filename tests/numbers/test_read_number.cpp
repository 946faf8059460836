#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "keys/input.h"
#include "numbers/read_number.h"

namespace {

struct Reading {
    std::string text;
    std::optional<SINGLE> value;
};

void PrintTo(const Reading& l, std::ostream* os) { *os << '"' << l.text << '"'; }

const Reading kReadings[] = {
    {"12", 12.0f},
    {"007", 7.0f},
    {"-2.50", -2.5f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {".", 0.0f},
    {"-0", -0.0f},
    {"-.", -0.0f},
    {"", std::nullopt},
    {"-", std::nullopt},
    {"--1", std::nullopt},
    {"1-2", std::nullopt},
    {"1.2.3", std::nullopt},
    {"..", std::nullopt},
    {"-1.", -1.0f},
    {"-.25", -0.25f},
    {"1.5-", std::nullopt},
    {".-5", std::nullopt},
    {"16777217", 16777216.0f},
    {"16777219", 16777220.0f},
    {"0.1", 0.1f},
    {"340282346638528859811704183484516925440", FLT_MAX},
    // Just below halfway from FLT_MAX to 2^128 is still FLT_MAX; halfway rounds to even, 2^128.
    {"340282356779733661637539395458142568447", FLT_MAX},
    {"340282356779733661637539395458142568448", std::nullopt},
    {"-1000000000000000000000000000000000000000", std::nullopt},
    {"0."
     "00000000000000000000000000000000000000000000140129846432481707092372958328991613128026194187651577175706828388979"
     "108268586060148663818836212158203125",
     0x1p-149f},
    // Half the smallest subnormal is a tie, which goes to the even neighbour, zero.
    {"0."
     "00000000000000000000000000000000000000000000070064923216240853546186479164495806564013097093825788587853414194489"
     "5541342930300743319094181060791015625",
     0.0f},
    {"0.000000000000000000000000000000000000000000000000001", 0.0f},
    {"-0.000000000000000000000000000000000000000000000000001", -0.0f},
};

class ReadingTable : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadingTable, ReadsTheTextAsTheTableSays) {
    const std::optional<SINGLE> got = read_number(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().value.has_value());
    if (got) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(*GetParam().value))
            << *got << " for " << GetParam().value.value();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingTable, ::testing::ValuesIn(kReadings));

TEST(ReadNumber, CharactersOutsideTheEntryKeysAreNotANumber) {
    for (const char* t : {"1e5", "+1", " 1", "1 ", "0x10", "1,5", "nan", "inf", "1\r"})
        EXPECT_FALSE(read_number(t)) << t;
}

TEST(ReadNumber, ExactDecimalOfAnyFiniteFloatReadsBackAsThatFloat) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int n = 0; n < 5000; ++n) {
        const SINGLE v = std::bit_cast<SINGLE>(bits(gen));
        if (!std::isfinite(v)) continue;
        char buf[256];
        std::snprintf(buf, sizeof buf, "%.149f", static_cast<double>(v));
        const std::optional<SINGLE> got = read_number(buf);
        ASSERT_TRUE(got) << buf;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(v)) << buf;
    }
}

TEST(ReadNumber, LongTextsAreRoundedOnceFromTheirExactValue) {
    // The tie between the float below 0.1f (even) and 0.1f (odd), exact and then a hair above it:
    // a reader that rounded to double first would turn the second into the tie as well.
    const SINGLE even = std::nextafter(0.1f, 0.0f), odd = 0.1f;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(even) % 2, 0u);
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.80f", (static_cast<double>(even) + static_cast<double>(odd)) / 2);
    std::string halfway = buf;
    while (halfway.back() == '0') halfway.pop_back();
    EXPECT_EQ(read_number(halfway), even);
    EXPECT_EQ(read_number(std::string(100, '0') + halfway + std::string(100, '0') + "1"), odd);
}

// A number field takes Enter and exactly the characters with which a number that read_number
// reads can begin.
TEST(NumberKeys, AreEnterAndTheCharactersANumberBeginsWith) {
    for (int code = 1; code < 256; ++code) {
        const std::string c(1, static_cast<char>(code));
        const bool begins = read_number(c).has_value() || read_number(c + "1").has_value();
        EXPECT_EQ(C2.test(static_cast<std::size_t>(code)), code == '\r' || begins) << code;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/csv_reader.h"

namespace {

// What oscilloscopes and spreadsheets export, read alike: with or without a header, its units,
// commas, semicolons or tabs, decimal points or (after a semicolon or tab) commas, CR LF, a
// byte-order mark, quotes, blanks, signs and exponents, further columns, a time that starts
// below zero.
TEST(CsvReader, ExportsOfEveryKind) {
    struct Case {
        const char* name;
        std::string text;
        double rate_hz;
        std::vector<float> x;
        std::vector<float> y;
    };
    const Case cases[] = {
        {"bare", "0,1,2\n0.001,3,4\n0.002,5,6\n", 1000, {1, 3, 5}, {2, 4, 6}},
        {"header", "Time,CH1,CH2\n0,1,2\n0.5,3,4\n", 2, {1, 3}, {2, 4}},
        {"units in the header", "Time (s),CH1 (V),CH2 (V)\n0,1,2\n0.5,3,4\n", 2, {1, 3}, {2, 4}},
        {"milliseconds on a line of units",
         "Time,Channel A,Channel B\n(ms),(V),(V)\n\n-1.0,1,2\n0.0,3,4\n",
         1000,
         {1, 3},
         {2, 4}},
        {"microseconds", "Time[us];CH1[V];CH2[V]\n0;1;2\n2;3;4\n", 500000, {1, 3}, {2, 4}},
        {"micro sign", "t/\xc2\xb5s,a,b\n0,1,2\n4,3,4\n", 250000, {1, 3}, {2, 4}},
        {"seconds by name", "Second,Volt,Volt\n0,1,2\n0.25,3,4\n", 4, {1, 3}, {2, 4}},
        {"Italian", "Tempo;CH1;CH2\n0,000;0,5;-1,25\n0,001;1,5;2\n", 1000, {0.5f, 1.5f}, {-1.25f, 2}},
        {"semicolons, points", "0.000;0.5;-1.25\n0.001;1.5;2\n", 1000, {0.5f, 1.5f}, {-1.25f, 2}},
        {"tabs, commas", "0\t0,5\t1\n0,25\t1,5\t2\n", 4, {0.5f, 1.5f}, {1, 2}},
        {"CR LF, mark, quotes, blanks",
         "\xef\xbb\xbf\"t\",\"x\",\"y\"\r\n \"0\" , 1 ,2\r\n0.1, +3, -4 \r\n\r\n",
         10,
         {1, 3},
         {2, -4}},
        {"exponents", "-5.0E-04,1e-3,-2.5e+1\n-4.0e-04,1E0,2\n", 10000, {0.001f, 1}, {-25, 2}},
        {"four channels and a trailing separator", "0,1,2,3,4,\n1,5,6,7,8,\n", 1, {1, 5}, {2, 6}},
        {"no last line end", "0,1,2\n1,3,4", 1, {1, 3}, {2, 4}},
    };
    for (const Case& c : cases) {
        const gfx::CsvReading read = gfx::read_csv(c.text);
        ASSERT_TRUE(read.recording) << c.name << ": " << read.error;
        EXPECT_NEAR(read.recording->rate_hz / c.rate_hz, 1, 1e-12) << c.name;
        EXPECT_EQ(read.recording->x, c.x) << c.name;
        EXPECT_EQ(read.recording->y, c.y) << c.name;
        EXPECT_EQ(read.recording->scale, analysis::Scale::kOwnUnit);
    }
}

// The rate is the least-squares line's through every time, not the first step's: times written
// with few digits still give the rate to the digits the whole column holds.
TEST(CsvReader, RateFromTheWholeTimeColumn) {
    std::string text = "Time,x,y\n";
    constexpr double kStep = 1.0 / 48000;
    for (int n = 0; n < 4800; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "%.4e,%d,%d\n", n * kStep, n % 7, n % 5);
        text += line;
    }
    const gfx::CsvReading read = gfx::read_csv(text);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_NEAR(read.recording->rate_hz, 48000, 0.05);
    EXPECT_EQ(read.recording->frames(), 4800u);
}

// A text that is no export of ours says nothing (the file's reader says what it is not); one
// that is, but wrong, says where and what.
TEST(CsvReader, WrongTextsSayWhereAndWhat) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", ""},
        {"\n \n", ""},
        {"just words\nand more", ""},
        {std::string("0,1,2\n1,\0,3\n", 12), ""},
        {"0,1\n0.001,2\n", "line 1: a time and one channel; two channel columns are needed"},
        {"t\n0\n1\n", "line 2: a time and no channel; two channel columns are needed"},
        {"0,1,2\n0.001,x,4\n", "line 2: 'x' is not a number"},
        {"0,1,2\n0.001,,4\n", "line 2: column 2 is empty"},
        {"0,1,2\n0.001,3,\n", "line 2: column 3 is empty"},
        {"0,1,2\n0,3,4\n", "line 2: the time does not increase"},
        {"0,1,2\n2,3,4\n1,5,6\n", "line 3: the time does not increase"},
        {"0,1,2\n1,3,4\n3,5,6\n4,7,8\n", "line 3: the time column is not evenly spaced"},
        {"0,1,2\n1,3,4\nend of data\n", "line 3: 'end of data' is not a number"},
        {"t,x,y\n0,1,2\n", "one row of numbers only; the rate needs two"},
        {"0,1e39,2\n1,3,4\n", "line 1: '1e39' is too large"},
        {"0,nan,2\n1,3,4\n", "line 1: 'nan' is not a number"},
        {"0,inf,2\n1,3,4\n", "line 1: 'inf' is not a number"},
        {"0,1-2,2\n1,3,4\n", "line 1: '1-2' is not a number"},
        {"0,0x10,2\n1,3,4\n", "line 1: '0x10' is not a number"},
        {"0;1.234,5;2\n1;3;4\n", "line 1: '1.234,5' is not a number"},
        {"0,1,2\n1,3,4\n1e300,5,6\n", "line 3: the time column is not evenly spaced"},
        {"0,1,2\n" + std::string(100, '9') + ",3,4\n", "line 2: '999999999999999999999999...' is not a number"},
    };
    for (const Case& c : cases) {
        const gfx::CsvReading read = gfx::read_csv(c.text);
        EXPECT_FALSE(read.recording) << c.error;
        EXPECT_EQ(read.error, c.error);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "app/start.h"
#include "support/golden.h"
#include "surface/grafica.h"

namespace {

class Golden : public ::testing::TestWithParam<GoldenScreen> {};

// The last screen of a headless run of the keys is its reference, pixel for pixel.
TEST_P(Golden, ScreenMatchesItsReference) {
    ASSERT_EQ(run_command_line({"--headless", "--keys", GetParam().keys}), 0);
    EXPECT_EQ(compare_with_golden(gfx::screen(), GetParam().name), "");
}

std::string test_name(const ::testing::TestParamInfo<GoldenScreen>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, Golden, ::testing::ValuesIn(golden_screens()), test_name);

}  // namespace

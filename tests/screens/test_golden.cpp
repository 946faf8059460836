#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start.h"
#include "support/golden.h"
#include "surface/grafica.h"

namespace {

class Golden : public ::testing::TestWithParam<GoldenScreen> {};

// The last screen of a headless run of the keys is its reference, pixel for pixel.
TEST_P(Golden, ScreenMatchesItsReference) {
    ASSERT_EQ(run_command_line(GetParam().args()), 0);
    EXPECT_EQ(compare_with_golden(gfx::screen(), GetParam().name), "");
}

// "" when every pixel on the rectangle's edges has the colour, else the first that has not.
std::string edge(const gfx::Rect& r, int colour) {
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            if ((x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2) && gfx::screen().at(x, y) != colour)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " +
                       std::to_string(gfx::screen().at(x, y)) + ", not " + std::to_string(colour);
    return "";
}

gfx::Rect inside(const gfx::Rect& r) { return {r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1}; }

// Every text the program writes keeps clear of the frame of its window: the frames are whole
// and the pixels just inside them are black. The title screen has one frame, the others the
// screen's, the menu window's and the panel's (the plot window's axes run up to its frame).
TEST_P(Golden, TextsKeepClearOfTheWindowFrames) {
    ASSERT_EQ(run_command_line(GetParam().args()), 0);
    struct Frame {
        gfx::Rect rect;
        int colour;
    };
    EXPECT_EQ(edge(gfx::kScreenRect, 2), "");
    // Inside the screen's frame lie the windows' frames, except on the title screen.
    const std::vector<Frame> frames = GetParam().name == "title"
                                          ? std::vector<Frame>{{gfx::kScreenRect, 2}}
                                          : std::vector<Frame>{{{1, 1, 199, 400}, 14}, {{1, 401, 638, 478}, 1}};
    for (const Frame& f : frames) {
        EXPECT_EQ(edge(f.rect, f.colour), "");
        EXPECT_EQ(edge(inside(f.rect), 0), "") << "just inside the frame of colour " << f.colour;
    }
}

std::string test_name(const ::testing::TestParamInfo<GoldenScreen>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, Golden, ::testing::ValuesIn(golden_screens()), test_name);

}  // namespace

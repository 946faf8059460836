#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "icon.h"
#include "icon_svg.h"
#include "support/pixels.h"
#include "surface/grafica.h"

// Test names and failures show a size as its side and reach.
void PrintTo(const IconSize& size, std::ostream* out) { *out << size.side_px << " px, reach " << size.reach_px; }

namespace {

using Pixel = std::pair<int, int>;

// Marker circles are wiped pass by pass, taking figure points near the axes with them.
constexpr int kNearTheAxesPx = 4;

bool away_from_the_axes(IconSize size, Pixel p) {
    const int centre = (size.side_px - 1) / 2;
    return std::abs(p.first - centre) > kNearTheAxesPx && std::abs(p.second - centre) > kNearTheAxesPx;
}

std::set<Pixel> plotter_points(IconSize size) {
    std::set<Pixel> points;
    for (const CRET& p : icon_points(size))
        if (away_from_the_axes(size, {p.X, p.Y})) points.emplace(p.X, p.Y);
    return points;
}

std::string read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Icons : public ::testing::TestWithParam<IconSize> {
protected:
    void TearDown() override { gfx::use_device(nullptr); }
};

// Every size is the figure the plotter draws at that size: the pixels of the figure's colour
// inside the frame are exactly the plotter's points, and nothing lies outside the icon.
TEST_P(Icons, EachSizeIsThePlottersFigureAtThatSize) {
    const IconSize size = GetParam();
    draw_icon(size);
    const gfx::Framebuffer& fb = gfx::screen();
    std::set<Pixel> drawn;
    for (int y = 1; y < size.side_px - 1; ++y)
        for (int x = 1; x < size.side_px - 1; ++x)
            if (fb.at(x, y) == kIconColour && away_from_the_axes(size, {x, y})) drawn.emplace(x, y);
    EXPECT_EQ(drawn, plotter_points(size));
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(count_colour(fb, size.side_px, 0, gfx::kWidthPx - size.side_px, gfx::kHeightPx, 0),
              (gfx::kWidthPx - size.side_px) * gfx::kHeightPx);
    EXPECT_EQ(count_colour(fb, 0, size.side_px, size.side_px, gfx::kHeightPx - size.side_px, 0),
              size.side_px * (gfx::kHeightPx - size.side_px));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icons, ::testing::ValuesIn(kIconSizes),
                         [](const auto& row) { return std::to_string(row.param.side_px) + "px"; });

class ScalableIcon : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // One folder per test: CTest runs them at once.
    const std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() /
        (std::string("curvisca-icon-svg-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The SVG's line runs through the pixel centres of the points the 256 px icon is drawn on, in
// the plotter's order, on a canvas of the icon's size, in the figure's colour.
TEST_F(ScalableIcon, RunsThroughTheDrawnIconsPointsInOrder) {
    const IconSize size = kIconSizes.back();
    std::string error;
    ASSERT_TRUE(write_icon_svg(size, (dir_ / "icon.svg").string(), error)) << error;
    const std::string svg = read(dir_ / "icon.svg");
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);

    // No std::regex: g++ 12 sees uninitialised members in it under the sanitizers.
    const std::size_t start = svg.find("<polyline ");
    ASSERT_NE(start, std::string::npos);
    const std::string line = svg.substr(start, svg.find("/>", start) - start);
    EXPECT_NE(line.find(" stroke=\"#55ffff\""), std::string::npos) << line.substr(0, 80);
    const std::size_t from = line.find(" points=\"");
    ASSERT_NE(from, std::string::npos);
    std::vector<Pixel> through;
    std::istringstream points(line.substr(from + 9, line.find('"', from + 9) - from - 9));
    double x = 0, y = 0;
    char comma = 0;
    while (points >> x >> comma >> y) through.emplace_back(static_cast<int>(x - 0.5), static_cast<int>(y - 0.5));
    std::vector<Pixel> plotted;
    for (const CRET& p : icon_points(size)) plotted.emplace_back(p.X, p.Y);
    EXPECT_EQ(through, plotted);

    // And those are the pixels the PNG icon shows.
    draw_icon(size);
    for (const Pixel& p : through) {
        if (away_from_the_axes(size, p)) {
            ASSERT_EQ(gfx::screen().at(p.first, p.second), kIconColour) << p.first << ", " << p.second;
        }
    }
    gfx::use_device(nullptr);
}

TEST_F(ScalableIcon, AFailedWriteIsOneLineNamingTheFileAndLeavesNoFile) {
    const std::string path = (dir_ / "missing" / "icon.svg").string();
    std::string error;
    EXPECT_FALSE(write_icon_svg(kIconSizes.back(), path, error));
    EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0U) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace

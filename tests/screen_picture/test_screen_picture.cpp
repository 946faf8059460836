#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/start.h"
#include "draw/palette.h"
#include "support/png_reader.h"
#include "support/scratch.h"
#include "support/vector_files.h"

namespace {

// What a run writes of its last screen: the PNG, and the SVG and PDF rendered back at 640 x 480
// by librsvg and poppler.
struct Pictures {
    std::unique_ptr<gfx::Framebuffer> png = std::make_unique<gfx::Framebuffer>();
    RgbImage svg;
    RgbImage pdf;
    std::string svg_text;
    std::string pdf_bytes;
};

// Runs the keys, after the options when given; the renderings only when `render`.
void draw(const std::string& keys, Pictures& out, bool paper = false, bool render = true,
          const std::vector<std::string>& options = {}) {
    const ScratchFolder scratch;
    std::vector<std::string> args = {"--headless",
                                     "--keys",
                                     keys,
                                     "--png",
                                     scratch.file("screen.png"),
                                     "--svg",
                                     scratch.file("screen.svg"),
                                     "--pdf",
                                     scratch.file("screen.pdf")};
    if (paper) args.push_back("--paper");
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run_command_line(args), 0) << keys;
    std::string error;
    ASSERT_TRUE(read_screen_png(scratch.file("screen.png"), *out.png, error)) << error;
    out.svg_text = file_bytes(scratch.file("screen.svg"));
    out.pdf_bytes = file_bytes(scratch.file("screen.pdf"));
    if (!render) return;
    int status = 0;
    run_tool("rsvg-convert -w 640 -h 480 -o " + scratch.file("svg.png") + " " + scratch.file("screen.svg"), status);
    ASSERT_EQ(status, 0) << "rsvg-convert (librsvg2-bin)";
    run_tool("pdftoppm -r 72 -png -singlefile " + scratch.file("screen.pdf") + " " + scratch.file("pdf"), status);
    ASSERT_EQ(status, 0) << "pdftoppm (poppler-utils)";
    ASSERT_TRUE(read_rgb_png(scratch.file("svg.png"), out.svg, error)) << error;
    ASSERT_TRUE(read_rgb_png(scratch.file("pdf.png"), out.pdf, error)) << error;
}

// How much of `colour` a rendered pixel holds over the background: 0 none, 1 the colour itself;
// negative when the pixel is of another hue.
double share_of(const std::uint8_t* pixel, const gfx::Rgb& colour, const gfx::Rgb& background) {
    const double c[3] = {double(colour.r) - background.r, double(colour.g) - background.g,
                         double(colour.b) - background.b};
    const double p[3] = {double(pixel[0]) - background.r, double(pixel[1]) - background.g,
                         double(pixel[2]) - background.b};
    const double alpha = (c[0] * p[0] + c[1] * p[1] + c[2] * p[2]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    double off = 0;
    for (int k = 0; k < 3; ++k) off = std::max(off, std::fabs(p[k] - alpha * c[k]));
    return off <= 96 ? alpha : -1;
}

// The plot window's axes, along which the markers ride: each pass the plotter draws them in black
// where they were, which takes the figures' own pixels within their radius too. The vector
// picture keeps its figures whole, so there, and only in a figure's colour, it has more.
constexpr int kAxisX = 419;
constexpr int kAxisY = 200;
constexpr int kMarkerReachPx = 4;
constexpr int kFigureColour = 11;

bool along_an_axis(int x, int y) {
    return x >= 200 && x <= 638 && y >= 1 && y <= 400 &&
           (std::abs(x - kAxisX) <= kMarkerReachPx || std::abs(y - kAxisY) <= kMarkerReachPx);
}

// The pixels where the rendering and the PNG are more than a pixel apart: a pixel the PNG lights
// with no pixel within one of it that shows its colour (at least 30 %) in the rendering, or a
// pixel the rendering inks (half or more) with no lit pixel of the PNG within one of it, but
// for the figures' colour along the axes.
std::string differences(const gfx::Framebuffer& png, const RgbImage& render, bool paper) {
    if (render.width_px != gfx::kWidthPx || render.height_px != gfx::kHeightPx) return "not 640 x 480";
    const gfx::Rgb background = paper ? gfx::Rgb{255, 255, 255} : gfx::Rgb{0, 0, 0};
    const auto ink_of = [&](int index) {
        return paper ? gfx::Rgb{0, 0, 0} : gfx::kPalette[static_cast<std::size_t>(index)];
    };
    int missing = 0;
    int extra = 0;
    std::string first;
    for (int y = 0; y < gfx::kHeightPx; ++y) {
        for (int x = 0; x < gfx::kWidthPx; ++x) {
            bool lit_near = false;
            bool shown_near = false;
            const int colour = png.at(x, y);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= gfx::kWidthPx || v >= gfx::kHeightPx) continue;
                    lit_near = lit_near || png.at(u, v) != 0;
                    if (colour != 0)
                        shown_near = shown_near || share_of(render.at(u, v), ink_of(colour), background) >= 0.3;
                }
            }
            const std::uint8_t* r = render.at(x, y);
            const int ink =
                std::max({std::abs(r[0] - background.r), std::abs(r[1] - background.g), std::abs(r[2] - background.b)});
            const bool is_missing = colour != 0 && !shown_near;
            const bool nicked =
                along_an_axis(x, y) && (paper || share_of(r, gfx::kPalette[kFigureColour], background) >= 0.3);
            const bool is_extra = ink >= 128 && !lit_near && !nicked;
            missing += is_missing;
            extra += is_extra;
            if ((is_missing || is_extra) && first.empty())
                first = (is_missing ? "missing " : "extra ") + std::to_string(x) + "," + std::to_string(y);
        }
    }
    if (missing == 0 && extra == 0) return {};
    return std::to_string(missing) + " pixels missing, " + std::to_string(extra) + " extra, first " + first;
}

struct Screen {
    const char* what;
    const char* keys;
    bool on_paper_too;
    std::vector<std::string> options = {};
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.what; }

class ScreenPicture : public ::testing::TestWithParam<Screen> {};

// Drawn again as vectors and rendered back at 640 x 480, every screen is its PNG within one
// pixel of every line, in the program's colours (and on paper: black on white), through the SVG
// and the PDF alike.
TEST_P(ScreenPicture, RenderedBackItIsThePngWithinOnePixel) {
    const Screen& screen = GetParam();
    for (const bool paper : {false, true}) {
        if (paper && !screen.on_paper_too) continue;
        Pictures pictures;
        ASSERT_NO_FATAL_FAILURE(draw(screen.keys, pictures, paper, true, screen.options));
        const std::string what = paper ? "on paper" : "in colour";
        EXPECT_EQ(differences(*pictures.png, pictures.svg, paper), "") << what << ": SVG";
        EXPECT_EQ(differences(*pictures.png, pictures.pdf, paper), "") << what << ": PDF";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPicture,
                         ::testing::Values(Screen{"the title", "", false}, Screen{"the menu", " ", true},
                                           Screen{"ratio 1/2", " 2", true}, Screen{"ratio 3/4 at -pi/4", " 5c", false},
                                           Screen{"four figures overlaid", " 1pbcd", true},
                                           Screen{"ratio 3/5 over 2/5", " 6p7", false},
                                           Screen{"the data entry half way", " i1<enter>s0<enter>s1.5<enter>", false},
                                           Screen{"a case of one's own",
                                                  " i1<enter>s0<enter>s5<enter>s1<enter>s-0.5<enter>s4<enter>s", false},
                                           Screen{"a case that cannot be drawn",
                                                  " i1<enter>s0<enter>s1<enter>s1<enter>s0<enter>s1e30<enter>s", false},
                                           Screen{"the exploration", " 7<f2><right><up><pgup>]", true},
                                           Screen{"the quiz, answered", " 5<f3>4c", true, {"--quiz", "--seed", "7"}}));

// What was drawn and taken away on the way leaves nothing: key scripts that end on the same
// screen give the same SVG, byte for byte, however much they drew before.
TEST(ScreenPictureOfTheEnd, TheSameScreenGivesTheSameFile) {
    const std::vector<std::vector<const char*>> alike = {
        {" 1", " 21", " 1s", " 1pp", " 7654321"}, {" i", " i1<enter>n", " i12345<enter>n"},
        {" i1<enter>s", " i1<enter>n1<enter>s"},  {" 5", " 5<f2><right><up><esc>"},
        {" 5", " 5<f2><right><up><esc>"},         {" 5", " 5<f3>4c 1a<esc>"},
    };
    for (const std::vector<const char*>& scripts : alike) {
        Pictures first;
        ASSERT_NO_FATAL_FAILURE(draw(scripts[0], first, false, false));
        for (std::size_t i = 1; i < scripts.size(); ++i) {
            Pictures other;
            ASSERT_NO_FATAL_FAILURE(draw(scripts[i], other, false, false));
            ASSERT_TRUE(
                std::equal(first.png->data(), first.png->data() + gfx::kWidthPx * gfx::kHeightPx, other.png->data()))
                << scripts[i] << ": not the same screen as " << scripts[0];
            EXPECT_TRUE(other.svg_text == first.svg_text) << scripts[i] << " against " << scripts[0];
        }
    }
}

// The figure is a line through the plotter's points before it rounds them: at each pass's time,
// the sums of 1/300 stored as floats, A * 140 * sin(omega * t + phase) from the plot window's
// centre, y upwards, in the SVG to a thousandth of a pixel and in the PDF to a hundredth.
TEST(ScreenPictureOfTheEnd, TheFigureIsThePlottersPointsUnrounded) {
    Pictures pictures;
    ASSERT_NO_FATAL_FAILURE(draw(" 5c", pictures, false, false));
    const std::vector<DrawnPath> svg = svg_paths(pictures.svg_text);
    const auto longest = std::max_element(svg.begin(), svg.end(), [](const DrawnPath& a, const DrawnPath& b) {
        return a.lines.size() == 1 && b.lines.size() == 1 && a.lines[0].size() < b.lines[0].size();
    });
    ASSERT_NE(longest, svg.end());
    ASSERT_EQ(longest->lines.size(), 1u) << "one unbroken line";
    const std::vector<DrawnPoint>& line = longest->lines[0];
    // Ratio 3/4 closes after 2 pi; its passes, as many as the times below it and the first past it.
    const float phase = static_cast<float>(-3.14159265358979323846L / 4);
    std::vector<DrawnPoint> expected;
    float t = 0;
    do {
        expected.push_back({419.5 + 140.0 * std::sin(3.0 * t), 200.5 - 140.0 * std::sin(4.0 * t + phase)});
        t = static_cast<float>(t + 1.0 / 300.0);
    } while (expected.size() < 2000 && t < static_cast<float>(2 * 3.14159265358979323846 + 1.0 / 300.0) - 1e-6f);
    ASSERT_EQ(line.size(), 1885u);
    for (std::size_t i = 0; i < line.size(); ++i) {
        ASSERT_NEAR(line[i].x, expected[i].x, 0.001) << "pass " << i;
        ASSERT_NEAR(line[i].y, expected[i].y, 0.001) << "pass " << i;
    }
    // The PDF's points are points of the same line: cairo leaves out those in a straight run.
    const std::vector<std::vector<DrawnPath>> pdf = pdf_paths(pictures.pdf_bytes, 1, 480);
    ASSERT_EQ(pdf.size(), 1u);
    std::size_t found = 0;
    for (const DrawnPath& path : pdf[0]) {
        if (path.lines.size() != 1 || path.lines[0].size() < 1000) continue;
        for (const DrawnPoint& p : path.lines[0]) {
            const auto near = std::find_if(expected.begin(), expected.end(), [&](const DrawnPoint& e) {
                return std::fabs(e.x - p.x) <= 0.01 && std::fabs(e.y - p.y) <= 0.01;
            });
            ASSERT_NE(near, expected.end()) << p.x << "," << p.y;
        }
        found = path.lines[0].size();
    }
    EXPECT_GT(found, 1000u);
}

}  // namespace

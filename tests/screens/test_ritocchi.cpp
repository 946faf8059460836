/*
 * Checks RITOCCHI, which with CLEAR set wipes the plot window and draws its frame and axes, and in
 * either case writes the parameters of the current case in the panel below. The fixture makes case
 * 3 current; a test then paints an area in colour 5 where leftovers must show, changes CLEAR or
 * TABCASI where needed, calls RITOCCHI once and checks pixels, for the panel's texts against a
 * picture composed from the expected strings.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <numbers>
#include <string>
#include <vector>

#include "screen_test.h"
#include "screens/ritocchi.h"

namespace {

// The eight texts of the panel for a case, in screen pixels, with the expected strings.
std::vector<ShownText> panel_texts(const std::string (&x)[3], const std::string (&y)[3]) {
    return {
        {GOTHICFONT, 1, 2, 16, 421, "Parametri della X: "},
        {SMALLFONT, 5, 14, 171, 421, x[0]},
        {SMALLFONT, 5, 14, 321, 421, x[1]},
        {SMALLFONT, 5, 14, 481, 421, x[2]},
        {GOTHICFONT, 1, 2, 16, 451, "Parametri della Y: "},
        {SMALLFONT, 5, 14, 171, 451, y[0]},
        {SMALLFONT, 5, 14, 321, 451, y[1]},
        {SMALLFONT, 5, 14, 481, 451, y[2]},
    };
}

class Panel : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CASONUM = 3;
        TABCASI[3] = SISTEMA{{1, 0, 1}, {1, static_cast<SINGLE>(-std::numbers::pi_v<long double> / 2), 3}};
    }
};

TEST_F(Panel, WithClearThePlotWindowShowsOnlyItsFrameAndAxes) {
    paint(kPlot, 5);
    RITOCCHI();
    const gfx::Framebuffer& s = fb();
    for (int y = kPlot.y1; y <= kPlot.y2; ++y)
        for (int x = kPlot.x1; x <= kPlot.x2; ++x) {
            const bool on_axis = x == 419 || y == 200;
            const bool on_edge = x == kPlot.x1 || x == kPlot.x2 || y == kPlot.y1 || y == kPlot.y2;
            const int expected = on_axis ? 15 : on_edge ? 11 : 0;
            ASSERT_EQ(s.at(x, y), expected) << "(" << x << ", " << y << ")";
        }
    // The axes end on the frame, which they overwrite.
    for (auto [x, y] : {std::pair{200, 200}, {638, 200}, {419, 1}, {419, 400}}) EXPECT_EQ(s.at(x, y), 15);
    EXPECT_EQ(count_outside(s, {kPlot, kPanel}), 0);
}

TEST_F(Panel, WithoutClearThePlotWindowKeepsWhatWasDrawn) {
    paint(kPlot, 5);
    CLEAR = false;
    RITOCCHI();
    EXPECT_EQ(count_in(fb(), kPlot, 5), kPlot.width() * kPlot.height());
    EXPECT_EQ(frame_fault(fb(), kPanel, 1), "");
}

TEST_F(Panel, ThePanelShowsTheCurrentCaseWithLabelsJoinedToTheirValues) {
    paint(kPanel, 5);
    // With sevens in case 1, a panel that read that entry instead of the current one would show
    // 7.000.
    TABCASI[1] = SISTEMA{{7, 7, 7}, {7, 7, 7}};
    RITOCCHI();
    const gfx::Framebuffer seen = fb();
    const std::vector<ShownText> texts = panel_texts({"Ampiezza :    1.000", "Sfasam. :    0.000", "Omega :    1.000"},
                                                     {"Ampiezza :    1.000", "Sfasam. :   -1.571", "Omega :    3.000"});

    EXPECT_EQ(frame_fault(seen, kPanel, 1), "");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const gfx::Rect box = text_box(texts[i]);
        EXPECT_GT(count_in(seen, box, texts[i].colour), 0) << texts[i].text;
        // The last text of each row, i = 3 or 7, may run to the panel's edge, the others up to the
        // next text; so i + 1 never passes the end.
        const int room_end = i % 4 == 3 ? kPanel.x2 : texts[i + 1].x;
        EXPECT_LT(box.x2, room_end) << texts[i].text << " does not fit its room";
    }
    EXPECT_EQ(differences(seen, compose(kPanel, 1, texts), kPanel), "");
    EXPECT_EQ(count_outside(seen, {kPlot, kPanel}), 0);
}

TEST_F(Panel, LongValueTextsRunOnAndAreClippedAtThePanelsEdge) {
    // Values are padded to eight places: 1.000 gets three spaces, while 12345.678 has nine
    // characters and is written in full.
    TABCASI[3] = SISTEMA{{12345.678f, -1234567, FLT_MAX}, {1e20f, -0.0f, -FLT_MAX}};
    CLEAR = false;
    RITOCCHI();
    const gfx::Framebuffer seen = fb();
    const std::vector<ShownText> texts = panel_texts(
        {"Ampiezza : 12345.678", "Sfasam. : -1234567.000", "Omega :  3.40282346638528860E+0038"},
        {"Ampiezza : 100000002004087734000.000", "Sfasam. :   -0.000", "Omega : -3.40282346638528860E+0038"});
    // Makes sure that a text really passes the edge, or the comparison would say nothing about
    // clipping.
    EXPECT_GT(text_box(texts[3]).x2, kPanel.x2);
    EXPECT_EQ(differences(seen, compose(kPanel, 1, texts), kPanel), "");
    EXPECT_EQ(count_outside(seen, {kPanel}), 0);
}

TEST_F(Panel, LeavesThePanelAsViewportInYellowSmallFontFive) {
    RITOCCHI();
    const int height_px = TEXTHEIGHT("8");
    // One pixel at the viewport's origin in the current colour shows both at once: it lands in the
    // panel's corner and is yellow.
    LINE(0, 0, 0, 0);
    EXPECT_EQ(fb().at(kPanel.x1, kPanel.y1), 14);
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    EXPECT_EQ(height_px, TEXTHEIGHT("8"));
    // Size 4 must measure differently, or the equality above could not tell the sizes apart.
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 4);
    EXPECT_NE(height_px, TEXTHEIGHT("8"));
}

}  // namespace

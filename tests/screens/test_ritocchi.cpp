#include <gtest/gtest.h>

#include <cfloat>
#include <numbers>
#include <string>
#include <vector>

#include "schermo.h"
#include "screens/ritocchi.h"

namespace {

// The eight texts of the panel for a case, in screen pixels, with the expected strings.
std::vector<TESTO> PANNELLO(const std::string (&x)[3], const std::string (&y)[3]) {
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

class Ritocchi : public SchermoTest {
protected:
    void SetUp() override {
        SchermoTest::SetUp();
        CASONUM = 3;
        TABCASI[3] = SISTEMA{{1, 0, 1}, {1, static_cast<SINGLE>(-std::numbers::pi_v<long double> / 2), 3}};
    }
};

TEST_F(Ritocchi, WithClearThePlotWindowShowsOnlyItsFrameAndAxes) {
    DIPINGI(kPiano, 5);
    RITOCCHI();
    const gfx::Framebuffer& s = fb();
    for (int y = kPiano.y1; y <= kPiano.y2; ++y)
        for (int x = kPiano.x1; x <= kPiano.x2; ++x) {
            const bool asse = x == 419 || y == 200;
            const bool bordo = x == kPiano.x1 || x == kPiano.x2 || y == kPiano.y1 || y == kPiano.y2;
            const int atteso = asse ? 15 : bordo ? 11 : 0;
            ASSERT_EQ(s.at(x, y), atteso) << "(" << x << ", " << y << ")";
        }
    // The axes end on the frame, which they overwrite.
    for (auto [x, y] : {std::pair{200, 200}, {638, 200}, {419, 1}, {419, 400}}) EXPECT_EQ(s.at(x, y), 15);
    EXPECT_EQ(FUORI(s, {kPiano, kPannello}), 0);
}

TEST_F(Ritocchi, WithoutClearThePlotWindowKeepsWhatWasDrawn) {
    DIPINGI(kPiano, 5);
    CLEAR = false;
    RITOCCHI();
    EXPECT_EQ(CONTA(fb(), kPiano, 5), (kPiano.x2 - kPiano.x1 + 1) * (kPiano.y2 - kPiano.y1 + 1));
    EXPECT_EQ(CORNICE(fb(), kPannello, 1), "");
}

TEST_F(Ritocchi, ThePanelShowsTheCurrentCaseWithLabelsJoinedToTheirValues) {
    DIPINGI(kPannello, 5);
    TABCASI[1] = SISTEMA{{7, 7, 7}, {7, 7, 7}};
    RITOCCHI();
    const gfx::Framebuffer visto = fb();
    const std::vector<TESTO> testi = PANNELLO({"Ampiezza :    1.000", "Sfasam. :    0.000", "Omega :    1.000"},
                                              {"Ampiezza :    1.000", "Sfasam. :   -1.571", "Omega :    3.000"});

    EXPECT_EQ(CORNICE(visto, kPannello, 1), "");
    for (std::size_t i = 0; i < testi.size(); ++i) {
        const gfx::Rect box = BOX(testi[i]);
        EXPECT_GT(CONTA(visto, box, testi[i].colour), 0) << testi[i].text;
        const int fine = i % 4 == 3 ? kPannello.x2 : testi[i + 1].x;
        EXPECT_LT(box.x2, fine) << testi[i].text << " does not fit its room";
    }
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kPannello, 1, testi), kPannello), "");
    EXPECT_EQ(FUORI(visto, {kPiano, kPannello}), 0);
}

TEST_F(Ritocchi, LongValueTextsRunOnAndAreClippedAtThePanelsEdge) {
    TABCASI[3] = SISTEMA{{12345.678f, -1234567, FLT_MAX}, {1e20f, -0.0f, -FLT_MAX}};
    CLEAR = false;
    RITOCCHI();
    const gfx::Framebuffer visto = fb();
    const std::vector<TESTO> testi =
        PANNELLO({"Ampiezza : 12345.678", "Sfasam. : -1234567.000", "Omega :  3.40282346638528860E+0038"},
                 {"Ampiezza : 100000002004087734000.000", "Sfasam. :   -0.000", "Omega : -3.40282346638528860E+0038"});
    EXPECT_GT(BOX(testi[3]).x2, kPannello.x2);
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kPannello, 1, testi), kPannello), "");
    EXPECT_EQ(FUORI(visto, {kPannello}), 0);
}

TEST_F(Ritocchi, LeavesThePanelAsViewportInYellowSmallFontFive) {
    RITOCCHI();
    const int alto = TEXTHEIGHT("8");
    LINE(0, 0, 0, 0);
    EXPECT_EQ(fb().at(kPannello.x1, kPannello.y1), 14);
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    EXPECT_EQ(alto, TEXTHEIGHT("8"));
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 4);
    EXPECT_NE(alto, TEXTHEIGHT("8"));
}

}  // namespace

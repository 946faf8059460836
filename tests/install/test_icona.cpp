/*
 * Compares the icon that DISEGNAICONA leaves on the gfx screen with what the figure routines
 * predict. The fixture redraws before each test, and figura rebuilds the expected pixels from the
 * same case and scale by way of PERIODO, PASSI and SCOSTAMENTO. Frame, axes, figure and margins
 * are checked inside the icon's square, and the remaining screen must still be colour 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/periodo.h"
#include "figure/tempi.h"
#include "icona.h"
#include "support/pixels.h"
#include "surface/grafica.h"

namespace {

// Integer division gives the exact middle only for an odd side: a side of 5 has its centre at 2,
// with two pixels on either side.
constexpr int CENTRO = (LATOICONA - 1) / 2;
constexpr int BIANCO = 15;
// Marker circles are wiped pass by pass, taking figure points near the axes with them.
constexpr int VICINO_AGLI_ASSI = 4;

using Pixel = std::pair<int, int>;

class Icona : public ::testing::Test {
protected:
    void SetUp() override { DISEGNAICONA(); }
    // Undoes the device setting after each test, because gfx state is shared by the whole test
    // program.
    void TearDown() override { gfx::use_device(nullptr); }

    static int colore(int x, int y) { return gfx::screen().at(x, y); }

    // Where the plotter puts the points of the icon's case, pass by pass.
    static std::set<Pixel> figura() {
        ASSEGNA();
        const SISTEMA& caso = TABCASI[CASOICONA];
        const std::optional<SINGLE> estremo = PERIODO(caso.SENO1.OMEGA, caso.SENO2.OMEGA);
        std::set<Pixel> punti;
        for (SINGLE t : tempi(static_cast<int>(PASSI(*estremo)))) {
            const CRET s = SCOSTAMENTO(caso, SCALAICONA, t);
            // X grows to the right on both sides, but Y is turned over because row 0 is at the top
            // of the screen. Neighbouring passes often give the same pixel, which the set keeps
            // once.
            punti.emplace(CENTRO + s.X, CENTRO - s.Y);
        }
        return punti;
    }

    // Edge pixels count as outside, because the frame shares COLOREICONA with the figure and would
    // show up as stray points.
    static bool dentro(int x, int y) {
        return x > AREAICONA.x1 && x < AREAICONA.x2 && y > AREAICONA.y1 && y < AREAICONA.y2;
    }
};

TEST_F(Icona, NothingIsDrawnOutsideTheIconArea) {
    const int sotto = gfx::kHeightPx - LATOICONA;
    const int accanto = gfx::kWidthPx - LATOICONA;
    // The background count must equal the whole area of the strip, so a single coloured pixel
    // makes it fail.
    EXPECT_EQ(count_colour(gfx::screen(), LATOICONA, 0, accanto, gfx::kHeightPx, 0), accanto * gfx::kHeightPx);
    EXPECT_EQ(count_colour(gfx::screen(), 0, LATOICONA, LATOICONA, sotto, 0), LATOICONA * sotto);
}

TEST_F(Icona, IsFramedInTheFigureColourWithWhiteAxesThroughItsCentre) {
    for (int i = 0; i < LATOICONA; ++i) {
        // At this index each edge is crossed by an axis, so its pixel is not expected in the
        // frame's colour.
        if (i == CENTRO) continue;  // the axes run through the frame
        ASSERT_EQ(colore(i, AREAICONA.y1), COLOREICONA) << "top edge at x = " << i;
        ASSERT_EQ(colore(i, AREAICONA.y2), COLOREICONA) << "bottom edge at x = " << i;
        ASSERT_EQ(colore(AREAICONA.x1, i), COLOREICONA) << "left edge at y = " << i;
        ASSERT_EQ(colore(AREAICONA.x2, i), COLOREICONA) << "right edge at y = " << i;
    }
    for (int i = 1; i < LATOICONA - 1; ++i) {
        ASSERT_EQ(colore(i, CENTRO), BIANCO) << "horizontal axis at x = " << i;
        ASSERT_EQ(colore(CENTRO, i), BIANCO) << "vertical axis at y = " << i;
    }
}

TEST_F(Icona, ShowsTheFigureOfItsCaseAndNothingElse) {
    const std::set<Pixel> punti = figura();
    for (const auto& [x, y] : punti) {
        // A point is skipped when it is close to either axis, not just to both, since marker
        // circles can wipe it anywhere along them.
        if (std::abs(x - CENTRO) <= VICINO_AGLI_ASSI || std::abs(y - CENTRO) <= VICINO_AGLI_ASSI) continue;
        ASSERT_EQ(colore(x, y), COLOREICONA) << "figure point (" << x << ", " << y << ")";
    }
    // Looks from the screen back to the prediction, so that extra pixels fail as well as missing
    // ones. It covers the area near the axes too.
    for (int y = 0; y < LATOICONA; ++y)
        for (int x = 0; x < LATOICONA; ++x)
            if (dentro(x, y) && colore(x, y) == COLOREICONA) {
                ASSERT_TRUE(punti.contains({x, y})) << "stray pixel (" << x << ", " << y << ")";
            }
}

TEST_F(Icona, FigureFillsTheIconWithoutTouchingTheFrame) {
    // Impossible starting values let the first pixel found replace all four. An icon without a
    // figure leaves margins of LATOICONA, which the upper bound rejects.
    int sinistra = LATOICONA, destra = -1, alto = LATOICONA, basso = -1;
    for (int y = 0; y < LATOICONA; ++y)
        for (int x = 0; x < LATOICONA; ++x)
            if (dentro(x, y) && colore(x, y) == COLOREICONA) {
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
                alto = std::min(alto, y);
                basso = std::max(basso, y);
            }
    // Further in than a marker circle's radius, and no further than an eighth of the icon.
    for (const int margine : {sinistra, alto, LATOICONA - 1 - destra, LATOICONA - 1 - basso}) {
        EXPECT_GT(margine, 4);
        EXPECT_LT(margine, LATOICONA / 8);
    }
}

}  // namespace

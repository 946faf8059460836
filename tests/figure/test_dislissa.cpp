#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "screens/curvisca.h"
#include "screens/open_screen.h"
#include "support/pixels.h"
#include "surface/grafica.h"
#include "tempi.h"
#include "window/window.h"

namespace {

constexpr SINGLE MENO_PI_MEZZI = -1.5707963705062866F;
constexpr SINGLE PI_MEZZI = 1.5707963705062866F;

// The plot window's centre on the screen, and its inside without the frame.
constexpr int CX = 419;
constexpr int CY = 200;
constexpr gfx::Rect DENTRO{201, 2, 637, 399};

// Shows nothing; counts the passes and keeps the screen as it was after the first one.
class Registro final : public gfx::Device {
public:
    std::vector<long long> inizi;
    long long passi = 0;
    std::optional<gfx::Framebuffer> dopo_il_primo;

    void figure_begin(long long n) override {
        EXPECT_EQ(passi, 0) << "announced after a pass";
        inizi.push_back(n);
    }
    void figure_pass(gfx::Framebuffer& fb, gfx::KeyQueue&) override {
        if (++passi == 1) dopo_il_primo = fb;
    }
};

using Pixel = std::pair<int, int>;

class Disegno : public ::testing::Test {
protected:
    void SetUp() override {
        auto registro = std::make_unique<Registro>();
        reg = registro.get();
        gfx::use_device(std::move(registro));
        open_screen();
        cerchio = misura_cerchio();
        RESETVIEW();
        SETV(VETTFIN[1]);
    }
    void TearDown() override { gfx::use_device(nullptr); }

    // The pixels that a marker circle sets around its centre, as the surface draws them.
    static std::vector<Pixel> misura_cerchio() {
        SETCOLOR(1);
        CIRCLE(20, 460, 3);
        std::vector<Pixel> punti;
        for (int y = 455; y <= 465; ++y)
            for (int x = 15; x <= 25; ++x)
                if (gfx::screen().at(x, y) == 1) punti.emplace_back(x - 20, y - 460);
        SETCOLOR(0);
        CIRCLE(20, 460, 3);
        return punti;
    }

    void disegna(int caso) {
        CASONUM = static_cast<std::int16_t>(caso);
        ZOOM = REGOLAZOOM(TABCASI[caso]);
        DISLISSA();
    }

    // The screen pixels of the figure's points, pass by pass.
    static std::vector<Pixel> figura(const SISTEMA& caso, int passi) {
        std::vector<Pixel> punti;
        for (SINGLE t : tempi(passi)) {
            const CRET s = SCOSTAMENTO(caso, 140, t);
            punti.emplace_back(CX + s.X, CY - s.Y);
        }
        return punti;
    }

    static int colore(Pixel p) { return gfx::screen().at(p.first, p.second); }

    static void colora_dentro(int c) {
        for (int y = DENTRO.y1; y <= DENTRO.y2; ++y)
            for (int x = DENTRO.x1; x <= DENTRO.x2; ++x) PUTPIXEL(x - 200, y - 1, c);
    }

    static int conta_dentro(int c) {
        return count_colour(gfx::screen(), DENTRO.x1, DENTRO.y1, DENTRO.x2 - DENTRO.x1 + 1, DENTRO.y2 - DENTRO.y1 + 1,
                            c);
    }

    // The colour that the current colour gives a pixel of the window.
    static int colore_corrente() {
        LINE(3, 3, 3, 3);
        return gfx::screen().at(203, 4);
    }

    Registro* reg = nullptr;
    std::vector<Pixel> cerchio;
};

TEST_F(Disegno, TheMeasuredCircleHasRadius3) {
    ASSERT_FALSE(cerchio.empty());
    for (const auto& [x, y] : cerchio) EXPECT_NEAR(x * x + y * y, 9, 4) << x << ", " << y;
}

class DisegnoPreset : public Disegno, public ::testing::WithParamInterface<std::pair<int, long long>> {};

TEST_P(DisegnoPreset, AnnouncesAndPacesEveryPass) {
    const auto [caso, passi] = GetParam();
    disegna(caso);
    ASSERT_EQ(reg->inizi.size(), 1U);
    EXPECT_EQ(reg->inizi[0], passi);
    EXPECT_EQ(reg->passi, passi);
}

INSTANTIATE_TEST_SUITE_P(Presets, DisegnoPreset,
                         ::testing::Values(std::pair{1, 1885LL}, std::pair{2, 1885LL}, std::pair{3, 1885LL},
                                           std::pair{4, 1886LL}, std::pair{5, 1885LL}, std::pair{6, 1885LL},
                                           std::pair{7, 1885LL}));

TEST_F(Disegno, ThePhaseDoesNotChangeThePasses) {
    TABCASI[4].SENO2.FI = MENO_PI_MEZZI;
    disegna(4);
    EXPECT_EQ(reg->passi, 1886);
}

class DisegnoColore : public Disegno, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(DisegnoColore, SetsTheFigureInTheWindowsColourAndNothingElse) {
    const int c = GetParam();
    MODIFCOLOR(GetParam(), VETTFIN[1]);
    disegna(2);
    const std::vector<Pixel> punti = figura(TABCASI[2], 1885);
    const std::set<Pixel> insieme(punti.begin(), punti.end());
    int lontani = 0;
    for (const Pixel& p : punti) {
        // Pixels within reach of a marker circle or on an axis may have been erased or covered.
        if (std::abs(p.first - CX) <= 3 || std::abs(p.second - CY) <= 3) continue;
        ++lontani;
        EXPECT_EQ(colore(p), c) << p.first << ", " << p.second;
    }
    EXPECT_GT(lontani, 1500);
    for (int y = DENTRO.y1; y <= DENTRO.y2; ++y)
        for (int x = DENTRO.x1; x <= DENTRO.x2; ++x)
            if (gfx::screen().at(x, y) == c) {
                EXPECT_TRUE(insieme.count({x, y})) << "stray point " << x << ", " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Finestra, DisegnoColore, ::testing::Values(std::int16_t{11}, std::int16_t{10}));

TEST_F(Disegno, LeavesTheLastMarkersCrossedByTheWhiteAxes) {
    TABCASI[4].SENO2.FI = MENO_PI_MEZZI;
    disegna(4);
    const CRET ultimo = SCOSTAMENTO(TABCASI[4], 140, tempi(1886)[1885]);
    ASSERT_LT(ultimo.Y, -130) << "the vertical marker ends near the bottom";
    for (const Pixel& centro : {Pixel{CX + ultimo.X, CY}, Pixel{CX, CY - ultimo.Y}})
        for (const auto& [dx, dy] : cerchio) {
            const Pixel p{centro.first + dx, centro.second + dy};
            const int atteso = p.first == CX || p.second == CY ? 15 : 12;
            EXPECT_EQ(colore(p), atteso) << p.first << ", " << p.second;
        }
    for (int x = DENTRO.x1; x <= DENTRO.x2; ++x) EXPECT_EQ(gfx::screen().at(x, CY), 15) << x;
    for (int y = DENTRO.y1; y <= DENTRO.y2; ++y) EXPECT_EQ(gfx::screen().at(CX, y), 15) << y;
    EXPECT_EQ(gfx::screen().at(CX, 1), 15) << "the axis crosses the frame";
    EXPECT_EQ(gfx::screen().at(CX, 0), 0) << "and is clipped to the window";
    EXPECT_EQ(colore_corrente(), 15);
}

TEST_F(Disegno, ErasingCirclesBlackenWhatLiesOnTheirPath) {
    // (+50, +2) is on the circle of the marker at +48 on the horizontal axis; (+50, +20) is on
    // no marker's path and off the figure.
    ASSERT_TRUE(std::count(cerchio.begin(), cerchio.end(), Pixel{2, 2}));
    const Pixel sul_percorso{CX + 50, CY + 2};
    const Pixel fuori{CX + 50, CY + 20};
    PUTPIXEL(sul_percorso.first - 200, sul_percorso.second - 1, 9);
    PUTPIXEL(fuori.first - 200, fuori.second - 1, 9);
    disegna(2);
    EXPECT_EQ(colore(sul_percorso), 0);
    EXPECT_EQ(colore(fuori), 9);
}

TEST_F(Disegno, TheFirstPassErasesOnlyTheFirstMarkersCircles) {
    TABCASI[4].SENO2.FI = MENO_PI_MEZZI;
    colora_dentro(9);
    disegna(4);
    ASSERT_TRUE(reg->dopo_il_primo);
    const gfx::Framebuffer& primo = *reg->dopo_il_primo;
    // First point (0, -140): the vertical marker sits on it, the horizontal one on the centre.
    std::set<Pixel> cerchi;
    for (const auto& [dx, dy] : cerchio) {
        cerchi.insert({CX + dx, CY + dy});
        cerchi.insert({CX + dx, CY + 140 + dy});
    }
    for (int y = DENTRO.y1; y <= DENTRO.y2; ++y)
        for (int x = DENTRO.x1; x <= DENTRO.x2; ++x) {
            const int atteso = cerchi.count({x, y}) ? 12 : x == CX && y == CY + 140 ? 11 : 9;
            ASSERT_EQ(primo.at(x, y), atteso) << x << ", " << y;
        }
}

struct Lontano {
    SINGLE zoom;
    bool visibile;
};

class DisegnoLontano : public Disegno, public ::testing::WithParamInterface<Lontano> {};

TEST_P(DisegnoLontano, APointBeyond16BitsIsClippedNotWrapped) {
    // Both frequencies 0: one pass at T = 0, the point at (+ZOOM, +ZOOM) from the centre.
    TABCASI[8] = SISTEMA{{1, PI_MEZZI, 0}, {1, PI_MEZZI, 0}};
    CASONUM = 8;
    ZOOM = GetParam().zoom;
    DISLISSA();
    EXPECT_EQ(reg->passi, 1);
    const bool visibile = GetParam().visibile;
    EXPECT_EQ(colore({CX + 10, CY - 10}), visibile ? 11 : 0);
    EXPECT_EQ(conta_dentro(11), visibile ? 1 : 0);
    EXPECT_EQ(conta_dentro(12) > 0, visibile) << "markers";
    EXPECT_EQ(colore({CX + 10, CY}), 15);
}

INSTANTIATE_TEST_SUITE_P(Zoom, DisegnoLontano,
                         ::testing::Values(Lontano{10, true}, Lontano{65546, false}, Lontano{-65526, false},
                                           Lontano{3e9F, false}, Lontano{1e30F, false}));

TEST_F(Disegno, AFigureWithoutAClosingTimeIsRefusedInWords) {
    TABCASI[8] = SISTEMA{{1, 0, -1e6F}, {1, 0, 1}};
    disegna(8);
    EXPECT_TRUE(reg->inizi.empty());
    EXPECT_EQ(reg->passi, 0);
    int x1 = 640, x2 = -1, y1 = 480, y2 = -1;
    for (int y = DENTRO.y1; y <= DENTRO.y2; ++y)
        for (int x = DENTRO.x1; x <= DENTRO.x2; ++x) {
            const int c = gfx::screen().at(x, y);
            ASSERT_TRUE(c == 0 || c == 12) << "colour " << c << " at " << x << ", " << y;
            if (c == 0) continue;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
            y1 = std::min(y1, y);
            y2 = std::max(y2, y);
        }
    ASSERT_LE(x1, x2) << "no text";
    EXPECT_GT(x2 - x1, 100) << "the whole sentence";
    EXPECT_NEAR((x1 + x2) / 2.0, CX, 3);
    EXPECT_LE(y1, CY);
    EXPECT_GE(y2, CY);
    EXPECT_EQ(gfx::screen().at(200, 1), 11) << "the frame stays";
    EXPECT_EQ(colore_corrente(), 15);
}

TEST_F(Disegno, ATimeThatStopsGrowingEndsTheDrawing) {
    // The closing time 125663.71 lies beyond 65536, which a SINGLE time never passes.
    TABCASI[8] = SISTEMA{{1, 0, 0.00005F}, {1, 0, 0.00005F}};
    disegna(8);
    ASSERT_EQ(reg->inizi.size(), 1U);
    EXPECT_EQ(reg->inizi[0], 17793717);
    EXPECT_EQ(reg->passi, 17793717);
    EXPECT_EQ(gfx::screen().at(CX + 20, CY), 15) << "the axes are drawn at the end";
}

}  // namespace

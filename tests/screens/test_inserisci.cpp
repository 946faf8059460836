#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "schermo.h"
#include "screens/inserisci.h"

namespace {

const std::string kDomanda = "Sei Sicuro ?";

// The texts of one field at Y in the menu window, in screen pixels.
TESTO ETICHETTA(int Y, const std::string& label) { return {SMALLFONT, 5, 14, 16, Y + 1, label}; }

TESTO ECO(int Y, const std::string& label, const std::string& testo) {
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    return {SMALLFONT, 5, 2, 1 + TEXTWIDTH(label) + 20, Y + 1, testo};
}

TESTO DOMANDA(int Y) { return {SMALLFONT, 5, 4, 16, Y + 31, kDomanda}; }

// The area the accepted field wipes, in screen pixels: the prompt with a pixel to spare around it.
gfx::Rect CANCELLATO(int Y) {
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    return {15, Y + 30, TEXTWIDTH(kDomanda) + 16, Y + 31 + TEXTHEIGHT(kDomanda)};
}

constexpr int kY = 50;
const std::string kLabel = "Ampiezza di X:";

// One field of the menu window, which is framed and the viewport, as the data-entry screen leaves it.
class Campo : public SchermoTest {
protected:
    void SetUp() override {
        SchermoTest::SetUp();
        RESETVIEW();
        SETV(VETTFIN[2]);
    }
    // Runs the field on the keys: true when it accepted a value, which goes into `valore`.
    bool CAMPO(std::vector<gfx::Keystroke> keys) {
        SCRIVI(std::move(keys));
        return ESEGUE([this] { valore = INSERISCI(kY, kLabel); });
    }
    SINGLE valore = 12345;
};

struct Inserimento {
    std::vector<gfx::Keystroke> keys;
    std::uint32_t bits;
};

void PrintTo(const Inserimento& c, std::ostream* os) {
    for (const gfx::Keystroke& k : c.keys) *os << '(' << int{k.ch} << ',' << int{k.scan} << ')';
}

const Inserimento kInserimenti[] = {
    {TASTI_DI("1.5\rS"), 0x3FC00000},
    {TASTI_DI("12\rs"), 0x41400000},
    {TASTI_DI(".\rS"), 0x00000000},
    {TASTI_DI("-0\rS"), 0x80000000},
    {TASTI_DI("-.\rS"), 0x80000000},
    {TASTI_DI("16777217\rS"), 0x4B800000},
    {TASTI_DI("-2.50\rS"), 0xC0200000},
    {TASTI_DI("0.") + TASTI_DI(std::string(60, '0')) + TASTI_DI("1\rS"), 0x00000000},
    // N or n, or a text that is no number, start a new attempt.
    {TASTI_DI("7\rN8\rS"), 0x41000000},
    {TASTI_DI("7\rn8\rs"), 0x41000000},
    {TASTI_DI("\rS2\rS"), 0x40000000},
    {TASTI_DI("-\rS--1\rS1-2\rS1.2.3\rS..\rS3\rS"), 0x40400000},
    {TASTI_DI("1") + TASTI_DI(std::string(39, '0')) + TASTI_DI("\rS4\rS"), 0x40800000},
    // Keys outside the entry keys add nothing, and neither do extended keys let through.
    {TASTI_DI("2a\b ") + std::vector{ESTESO(TASTI::AN), ESTESO(TASTI::AX)} + TASTI_DI("5\rS"), 0x41C80000},
    // While confirming only S, s, N and n count: not digits, not Enter, not Del or Alt+F7.
    {TASTI_DI("9\r1\r") + std::vector{ESTESO(TASTI::DEL), ESTESO(TASTI::AF7)} + TASTI_DI("xS"), 0x41100000},
    {TASTI_DI("5\r") + std::vector{ESTESO(TASTI::DEL)} + TASTI_DI("N6\rS"), 0x40C00000},
    // The text keeps 255 characters: the 255th typed is kept, the 256th and later are not.
    {TASTI_DI(std::string(254, '0') + "7\rS"), 0x40E00000},
    {TASTI_DI(std::string(254, '0') + "1" + std::string(45, '9') + "\rS"), 0x3F800000},
};

class CampoValori : public Campo, public ::testing::WithParamInterface<Inserimento> {};

TEST_P(CampoValori, ReturnsTheAcceptedValue) {
    ASSERT_TRUE(CAMPO(GetParam().keys));
    EXPECT_EQ(BITS(valore), GetParam().bits) << valore;
}

INSTANTIATE_TEST_SUITE_P(Table, CampoValori, ::testing::ValuesIn(kInserimenti));

TEST_F(Campo, IsLeftOnlyWithANumberConfirmedWithS) {
    EXPECT_FALSE(CAMPO(TASTI_DI("\rS-\rS--1\rs..\rS5\rN5\rn5")));
    EXPECT_EQ(DIFFERENZE(fb(), COMPONI(kMenu, 14, {ETICHETTA(kY, kLabel), ECO(kY, kLabel, "5")}), kMenu), "")
        << "the last attempt, still being typed";
}

// What a field shows while it waits: keys typed, the echo it shows, and whether the prompt is up.
struct Eco {
    std::vector<gfx::Keystroke> keys;
    std::vector<std::string> echi;
    bool domanda;
};

const Eco kEchi[] = {
    {TASTI_DI(""), {}, false},
    {TASTI_DI("1"), {"1"}, false},
    {TASTI_DI("1."), {"1."}, false},
    {TASTI_DI("1.5"), {"1.5"}, false},
    {TASTI_DI("1.5\r"), {"1.5"}, true},
    {TASTI_DI("1a") + std::vector{ESTESO(TASTI::AN)} + TASTI_DI("5"), {"15"}, false},
    // A new attempt (after N, or a text that is no number) erases the earlier echo and the
    // prompt: the field shows the characters of this attempt alone.
    {TASTI_DI("888\rN1"), {"1"}, false},
    {TASTI_DI("888\rN1\r"), {"1"}, true},
    {TASTI_DI("1.2.3\rS7"), {"7"}, false},
    {TASTI_DI("-4\r5N"), {}, false},
    {TASTI_DI("23\rN0\rN"), {}, false},
    {TASTI_DI("12345\rn-\rS.\rN9"), {"9"}, false},
};

class CampoEco : public Campo, public ::testing::WithParamInterface<Eco> {};

TEST_P(CampoEco, ShowsTheLabelTheEchoAndThePrompt) {
    ASSERT_FALSE(CAMPO(GetParam().keys));
    const gfx::Framebuffer visto = fb();
    std::vector<TESTO> testi = {ETICHETTA(kY, kLabel)};
    for (const std::string& e : GetParam().echi) testi.push_back(ECO(kY, kLabel, e));
    if (GetParam().domanda) testi.push_back(DOMANDA(kY));
    for (const TESTO& t : testi) EXPECT_GT(CONTA(visto, BOX(t), t.colour), 0) << t.text;
    EXPECT_EQ(CONTA(visto, kMenu, 4) > 0, GetParam().domanda);
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kMenu, 14, testi), kMenu), "");
}

INSTANTIATE_TEST_SUITE_P(Table, CampoEco, ::testing::ValuesIn(kEchi));

TEST_F(Campo, LongTextsAreClippedAtTheMenuWindow) {
    ASSERT_FALSE(CAMPO(TASTI_DI(std::string(300, '1') + "\r")));
    EXPECT_GT(CONTA(fb(), BOX(DOMANDA(kY)), 4), 0);
    EXPECT_EQ(FUORI(fb(), {kMenu}), 0);
    EXPECT_GT(CONTA(fb(), {kMenu.x2 - 10, kY + 1, kMenu.x2 - 1, kY + 20}, 2), 0);
}

TEST_F(Campo, AcceptingErasesThePromptKeepsTheTextAndFramesTheMenuAsViewport) {
    RESETVIEW();
    CLEARVIEWPORT();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_TRUE(CAMPO(TASTI_DI("1.5\rS")));
    const gfx::Framebuffer visto = fb();
    EXPECT_EQ(CORNICE(visto, kMenu, 14), "");
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kMenu, 14, {ETICHETTA(kY, kLabel), ECO(kY, kLabel, "1.5")}), kMenu), "");
    EXPECT_EQ(FUORI(visto, {kMenu}), 0);

    // The caller draws on in the menu window.
    RESETVIEW();
    CLEARVIEWPORT();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_TRUE(CAMPO(TASTI_DI("1.5\rS")));
    PUTPIXEL(0, 0, 9);
    PUTPIXEL(-1, 0, 9);
    EXPECT_EQ(fb().at(kMenu.x1, kMenu.y1), 9);
    EXPECT_EQ(fb().at(kMenu.x1 - 1, kMenu.y1), 0);
}

// A value accepted after retyping shows as it was typed the last time, and nothing else of the
// window changed: a picture around the field stays, pixel for pixel, where no text was.
TEST_F(Campo, AValueAcceptedAfterRetypingShowsItsOwnTextAlone) {
    struct Case {
        std::string keys;
        std::string echo;
    };
    const Case cases[] = {{"23\rN0\rS", "0"}, {"7.2.3\rS7\rS", "7"}, {"-\rS--1\rS5\rN-5\rS", "-5"}};
    for (const Case& c : cases) {
        RESETVIEW();
        CLEARVIEWPORT();
        SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
        ASSERT_TRUE(CAMPO(TASTI_DI(c.keys))) << c.keys;
        EXPECT_EQ(DIFFERENZE(fb(), COMPONI(kMenu, 14, {ETICHETTA(kY, kLabel), ECO(kY, kLabel, c.echo)}), kMenu), "")
            << c.keys;
    }
    // On a window painted in another colour, exactly the pixels of the earlier echo (Enter
    // included) and of the prompt turn to the background: the rest of the paint stays.
    DIPINGI(kMenu, 5);
    RESETVIEW();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_FALSE(CAMPO(TASTI_DI("888\rN")));
    const gfx::Framebuffer visto = fb();
    DIPINGI(kMenu, 5);
    RESETVIEW();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    for (const auto& [t, colour] :
         {std::pair{ETICHETTA(kY, kLabel), 14}, std::pair{ECO(kY, kLabel, "888\r"), 0}, std::pair{DOMANDA(kY), 0}}) {
        SETTEXTSTYLE(t.font, HORIZDIR, t.size);
        SETCOLOR(colour);
        OUTTEXTXY(t.x - kMenu.x1, t.y - kMenu.y1, t.text);
    }
    RESETVIEW();
    EXPECT_EQ(DIFFERENZE(visto, fb(), kMenu), "");
    EXPECT_EQ(FUORI(visto, {kMenu}), 0);
}

TEST_F(Campo, AcceptingWipesExactlyThePromptArea) {
    DIPINGI(kMenu, 5);
    RESETVIEW();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_TRUE(CAMPO(TASTI_DI("1.5\rS")));
    const gfx::Rect via = CANCELLATO(kY);
    const gfx::Rect attorno{via.x1 - 1, via.y1 - 1, via.x2 + 1, via.y2 + 1};
    EXPECT_EQ(CONTA(fb(), via, 0), (via.x2 - via.x1 + 1) * (via.y2 - via.y1 + 1));
    EXPECT_EQ(CORNICE(fb(), attorno, 5), "");
}

// The whole data-entry screen, opened from the menu while the plot window is the viewport.
class Inserimenti : public SchermoTest {
protected:
    void SetUp() override {
        SchermoTest::SetUp();
        CASONUM = 3;
        TABCASI[8] = SISTEMA{{9, 9, 9}, {9, 9, 9}};
        RESETVIEW();
        SETV(VETTFIN[1]);
    }
    bool DATI(std::vector<gfx::Keystroke> keys) {
        SCRIVI(std::move(keys));
        return ESEGUE([] { INSERIMENTODATI(); });
    }
};

struct Campo8 {
    int Y;
    const char* label;
};

constexpr Campo8 kCampi[] = {
    {50, "Ampiezza di X:"},  {90, "Sfasam. di X:"},  {130, "Pulsaz. di X:"},
    {170, "Ampiezza di Y:"}, {210, "Sfasam. di Y:"}, {250, "Pulsaz. di Y:"},
};

const TESTO kTitolo{GOTHICFONT, 2, 4, 16, 11, "Introduzione Dati"};

TEST_F(Inserimenti, MakesCaseEightCurrentAndOpensTheFirstFieldInAWipedWindow) {
    DIPINGI(kMenu, 5);
    ASSERT_FALSE(DATI({}));
    EXPECT_EQ(CASONUM, 8);
    const gfx::Framebuffer visto = fb();
    EXPECT_EQ(CORNICE(visto, kMenu, 14), "");
    EXPECT_GT(CONTA(visto, BOX(kTitolo), 4), 0);
    EXPECT_LT(BOX(kTitolo).x2, kMenu.x2);
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kMenu, 14, {kTitolo, ETICHETTA(50, kCampi[0].label)}), kMenu), "");
    EXPECT_EQ(FUORI(visto, {kMenu, kPiano}), 0);
}

TEST_F(Inserimenti, StoresEachValueAsSoonAsItsFieldIsAccepted) {
    ASSERT_FALSE(DATI(TASTI_DI("1\rS-2\rS3\rS4")));
    const SISTEMA& c = TABCASI[8];
    EXPECT_EQ(std::vector<SINGLE>({c.SENO1.A, c.SENO1.FI, c.SENO1.OMEGA, c.SENO2.A, c.SENO2.FI, c.SENO2.OMEGA}),
              std::vector<SINGLE>({1, -2, 3, 9, 9, 9}));
}

TEST_F(Inserimenti, FillsTheSixFieldsInOrder) {
    const std::vector<std::uint32_t> prima = TABELLA();
    ASSERT_TRUE(DATI(TASTI_DI("2\rS77\rN.5\rS3\rS\rS4\rS-1\rS6\rS")));
    EXPECT_EQ(CASONUM, 8);
    const SISTEMA& c = TABCASI[8];
    EXPECT_EQ(std::vector<SINGLE>({c.SENO1.A, c.SENO1.FI, c.SENO1.OMEGA, c.SENO2.A, c.SENO2.FI, c.SENO2.OMEGA}),
              std::vector<SINGLE>({2, 0.5f, 3, 4, -1, 6}));
    const std::vector<std::uint32_t> dopo = TABELLA();
    EXPECT_TRUE(std::equal(prima.begin(), prima.begin() + 8 * 6, dopo.begin())) << "only case 8 changes";

    const std::string echi[] = {"2", ".5", "3", "4", "-1", "6"};
    std::vector<TESTO> testi = {kTitolo};
    // The second field was typed twice: only its last text shows.
    for (std::size_t i = 0; i < 6; ++i) {
        testi.push_back(ETICHETTA(kCampi[i].Y, kCampi[i].label));
        testi.push_back(ECO(kCampi[i].Y, kCampi[i].label, echi[i]));
    }
    const gfx::Framebuffer visto = fb();
    for (const TESTO& t : testi) EXPECT_LT(BOX(t).x2, kMenu.x2) << t.text;
    EXPECT_EQ(CONTA(visto, kMenu, 4), CONTA(visto, BOX(kTitolo), 4)) << "every prompt is erased";
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kMenu, 14, testi), kMenu), "");
}

}  // namespace

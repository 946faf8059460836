#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keys/input.h"
#include "schermo.h"
#include "screens/dismenu.h"

namespace {

// The fourteen texts of the menu in screen pixels.
const std::vector<TESTO> kTestiMenu = {
    {GOTHICFONT, 2, 4, 16, 11, "Casistica Presente"},      {SMALLFONT, 5, 14, 16, 33, "1) Omega1/Omega2 = 1"},
    {SMALLFONT, 5, 14, 16, 48, "2) Omega1/Omega2 = 1/2"},  {SMALLFONT, 5, 14, 16, 63, "3) Omega1/Omega2 = 1/3"},
    {SMALLFONT, 5, 14, 16, 78, "4) Omega1/Omega2 = 2/3"},  {SMALLFONT, 5, 14, 16, 93, "5) Omega1/Omega2 = 3/4"},
    {SMALLFONT, 5, 14, 16, 108, "6) Omega1/Omega2 = 2/5"}, {SMALLFONT, 5, 14, 16, 123, "7) Omega1/Omega2 = 3/5"},
    {GOTHICFONT, 2, 2, 16, 146, "Sfasamenti : "},          {SMALLFONT, 5, 14, 16, 173, "A =     0; B = -Pi/2;"},
    {SMALLFONT, 5, 14, 16, 188, "C = -Pi/4; D = -Pi/8;"},  {SMALLFONT, 5, 14, 16, 241, "P = Pulisci-Schermo"},
    {SMALLFONT, 5, 14, 16, 261, "I = Inserimento-Dati"},   {SMALLFONT, 5, 14, 16, 281, "F = Fine."},
};

class Menu : public SchermoTest {
protected:
    void SetUp() override {
        SchermoTest::SetUp();
        RESETVIEW();
        SETV(VETTFIN[1]);
    }
    // Runs the menu on the keys: true when it carried out a command and returned.
    bool MENU(std::vector<gfx::Keystroke> keys) {
        SCRIVI(std::move(keys));
        return ESEGUE([this] { DISMENU(messaggio); });
    }
    MSG messaggio = MSG::LISSAJOUS;
};

TEST_F(Menu, DrawsItsFourteenTextsInAFreshlyFramedWindow) {
    DIPINGI(kMenu, 5);
    ASSERT_FALSE(MENU({}));
    const gfx::Framebuffer visto = fb();
    EXPECT_EQ(CORNICE(visto, kMenu, 14), "");
    for (const TESTO& t : kTestiMenu) {
        const gfx::Rect box = BOX(t);
        EXPECT_GT(CONTA(visto, box, t.colour, kMenu), 0) << t.text;
        EXPECT_LT(box.x2, kMenu.x2) << t.text << " does not fit the window";
    }
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kMenu, 14, kTestiMenu), kMenu), "");
    // The plot window's frame from the state loop; nothing else outside the menu.
    EXPECT_EQ(FUORI(visto, {kMenu, kPiano}), 0);
    EXPECT_EQ(CONTA(visto, kPiano, 0), (kPiano.x2 - kPiano.x1 - 1) * (kPiano.y2 - kPiano.y1 - 1));
}

// A command, the case current before it, and what it changes in the case table (the index of
// one value of TABELLA() and its new bits), in CASONUM, CLEAR and MESSAGGIO.
struct Comando {
    std::vector<gfx::Keystroke> keys;
    std::int16_t caso;
    std::optional<std::pair<std::size_t, std::uint32_t>> valore;
    std::int16_t casonum;
    bool clear;
    MSG messaggio;
};

void PrintTo(const Comando& c, std::ostream* os) {
    for (const gfx::Keystroke& k : c.keys) *os << '(' << int{k.ch} << ',' << int{k.scan} << ')';
}

constexpr std::size_t FI2(int caso) { return static_cast<std::size_t>(caso) * 6 + 4; }

const Comando kComandi[] = {
    {TASTI_DI("1"), 3, {}, 1, true, MSG::LISSAJOUS},
    {TASTI_DI("4"), 3, {}, 4, true, MSG::LISSAJOUS},
    {TASTI_DI("7"), 8, {}, 7, true, MSG::LISSAJOUS},
    {TASTI_DI("A"), 3, {{FI2(3), 0x00000000}}, 3, true, MSG::LISSAJOUS},
    {TASTI_DI("a"), 8, {{FI2(8), 0x00000000}}, 8, true, MSG::LISSAJOUS},
    {TASTI_DI("B"), 3, {{FI2(3), 0xBFC90FDB}}, 3, true, MSG::LISSAJOUS},
    {TASTI_DI("b"), 5, {{FI2(5), 0xBFC90FDB}}, 5, true, MSG::LISSAJOUS},
    {TASTI_DI("C"), 3, {{FI2(3), 0xBF490FDB}}, 3, true, MSG::LISSAJOUS},
    {TASTI_DI("c"), 8, {{FI2(8), 0xBF490FDB}}, 8, true, MSG::LISSAJOUS},
    {TASTI_DI("D"), 3, {{FI2(3), 0xBEC90FDB}}, 3, true, MSG::LISSAJOUS},
    {TASTI_DI("d"), 1, {{FI2(1), 0xBEC90FDB}}, 1, true, MSG::LISSAJOUS},
    {TASTI_DI("P"), 3, {}, 3, false, MSG::LISSAJOUS},
    {TASTI_DI("p"), 3, {}, 3, false, MSG::LISSAJOUS},
    {TASTI_DI("F"), 3, {}, 3, true, MSG::USCITA},
    {TASTI_DI("f"), 3, {}, 3, true, MSG::USCITA},
    {TASTI_DI("S"), 3, {}, 3, true, MSG::LISSAJOUS},
    {TASTI_DI("s"), 3, {}, 3, true, MSG::LISSAJOUS},
    // Extended keys whose scan codes are menu characters: Down (P), F10 (D), Alt+N (1), Ctrl+F9 (f),
    // Alt+F2 (i), Del (S).
    {{ESTESO(TASTI::GIU)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{ESTESO(TASTI::F10)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{ESTESO(TASTI::AN)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{ESTESO(TASTI::CF9)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{ESTESO(TASTI::AF2)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{ESTESO(TASTI::DEL)}, 3, {}, 3, true, MSG::LISSAJOUS},
    // Keys that are no command are dropped, and the first command after them is carried out.
    {TASTI_DI("890EQ\r\x1b ") + std::vector{ESTESO(TASTI::F1), ESTESO(TASTI::SU)} + TASTI_DI("B"),
     2,
     {{FI2(2), 0xBFC90FDB}},
     2,
     true,
     MSG::LISSAJOUS},
};

class MenuComandi : public Menu, public ::testing::WithParamInterface<Comando> {};

TEST_P(MenuComandi, CarriesOutOneCommandAndChangesNothingElse) {
    const Comando& c = GetParam();
    CASONUM = c.caso;
    for (SISTEMA& caso : TABCASI) caso.SENO2.FI = 0.5f;
    std::vector<std::uint32_t> attesa = TABELLA();
    if (c.valore) attesa[c.valore->first] = c.valore->second;

    ASSERT_TRUE(MENU(c.keys));
    EXPECT_EQ(TABELLA(), attesa);
    EXPECT_EQ(CASONUM, c.casonum);
    EXPECT_EQ(CLEAR, c.clear);
    EXPECT_EQ(messaggio, c.messaggio);
    EXPECT_EQ(CORNICE(fb(), kPannello, 1), "") << "the panel is redrawn after every command";
}

INSTANTIATE_TEST_SUITE_P(Table, MenuComandi, ::testing::ValuesIn(kComandi));

// The menu's set of keys holds a digit for each preset case, the keys of the commands pinned
// above, and I for data entry (pinned with the data-entry screen); nothing else, for a key in
// the set that is no command would redraw as S does.
TEST(MenuKeys, AreThePresetsAndThePinnedCommands) {
    ASSEGNA();
    CONDIZIONI expected;
    for (int c = 1; c <= MAXCASI; ++c)
        if (TABCASI[c].SENO1.OMEGA != 0) expected.set(static_cast<std::size_t>('0' + c));
    for (const Comando& c : kComandi)
        if (c.keys.size() == 1 && c.keys[0].ch != 0) expected.set(static_cast<unsigned char>(c.keys[0].ch));
    expected.set('I');
    expected.set('i');
    for (std::size_t code = 0; code < expected.size(); ++code) EXPECT_EQ(C1.test(code), expected.test(code)) << code;
}

TEST_F(Menu, KeysThatAreNoCommandLeaveItWaitingWithNothingChanged) {
    const std::vector<std::uint32_t> prima = TABELLA();
    const std::vector<gfx::Keystroke> keys =
        TASTI_DI("890EQeqGx\r\x1b \t\b") +
        std::vector{ESTESO(TASTI::F1), ESTESO(TASTI::SU), ESTESO(TASTI::AD), ESTESO(TASTI::F6)};
    ASSERT_FALSE(MENU(keys));
    EXPECT_EQ(TABELLA(), prima);
    EXPECT_EQ(CASONUM, 1);
    EXPECT_TRUE(CLEAR);
    EXPECT_EQ(messaggio, MSG::LISSAJOUS);
    EXPECT_EQ(CONTA(fb(), kPannello, 0), (kPannello.x2 - kPannello.x1 + 1) * (kPannello.y2 - kPannello.y1 + 1));
}

TEST_F(Menu, EveryCommandEndsWithThePanelAndWithClearAWipedPlot) {
    for (const char* key : {"F", "S", "3", "P"}) {
        DIPINGI(kPiano, 5);
        DIPINGI(kPannello, 5);
        CLEAR = true;
        ASSERT_TRUE(MENU(TASTI_DI(key)));
        EXPECT_EQ(CONTA(fb(), kPannello, 5), 0) << key;
        EXPECT_EQ(CORNICE(fb(), kPannello, 1), "") << key;
        // P switches CLEAR off before the panel is redrawn, so that plot is kept.
        const int rimasti = CONTA(fb(), kPiano, 5);
        if (std::string(key) == "P")
            EXPECT_EQ(rimasti, (kPiano.x2 - kPiano.x1 + 1) * (kPiano.y2 - kPiano.y1 + 1));
        else
            EXPECT_EQ(rimasti, 0) << key;
    }
    DIPINGI(kPiano, 5);
    ASSERT_TRUE(MENU(TASTI_DI("p")));
    EXPECT_TRUE(CLEAR);
    EXPECT_EQ(CONTA(fb(), kPiano, 5), 0);
}

TEST_F(Menu, IOpensTheDataEntryThatMakesCaseEightCurrentAndFillsIt) {
    CASONUM = 5;
    ASSERT_TRUE(MENU(TASTI_DI("i2\rS.5\rS3\rS4\rS-1\rS6\rS")));
    EXPECT_EQ(CASONUM, 8);
    const SISTEMA& c = TABCASI[8];
    EXPECT_EQ(std::vector<SINGLE>({c.SENO1.A, c.SENO1.FI, c.SENO1.OMEGA, c.SENO2.A, c.SENO2.FI, c.SENO2.OMEGA}),
              std::vector<SINGLE>({2, 0.5f, 3, 4, -1, 6}));
    EXPECT_EQ(messaggio, MSG::LISSAJOUS);
    EXPECT_EQ(CORNICE(fb(), kPannello, 1), "");
}

TEST_F(Menu, EachCallDrawsTheWholeMenuAgainOverTheDataEntry) {
    ASSERT_TRUE(MENU(TASTI_DI("I1\rS1\rS1\rS1\rS1\rS1\rS")));
    ASSERT_FALSE(MENU({}));
    const gfx::Framebuffer visto = fb();
    EXPECT_EQ(DIFFERENZE(visto, COMPONI(kMenu, 14, kTestiMenu), kMenu), "");
}

}  // namespace

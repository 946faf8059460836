#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keys/input.h"
#include "screen_test.h"
#include "screens/dismenu.h"

namespace {

// The fourteen texts of the menu in screen pixels.
const std::vector<ShownText> kMenuTexts = {
    {GOTHICFONT, 2, 4, 16, 11, "Casistica Presente"},      {SMALLFONT, 5, 14, 16, 33, "1) Omega1/Omega2 = 1"},
    {SMALLFONT, 5, 14, 16, 48, "2) Omega1/Omega2 = 1/2"},  {SMALLFONT, 5, 14, 16, 63, "3) Omega1/Omega2 = 1/3"},
    {SMALLFONT, 5, 14, 16, 78, "4) Omega1/Omega2 = 2/3"},  {SMALLFONT, 5, 14, 16, 93, "5) Omega1/Omega2 = 3/4"},
    {SMALLFONT, 5, 14, 16, 108, "6) Omega1/Omega2 = 2/5"}, {SMALLFONT, 5, 14, 16, 123, "7) Omega1/Omega2 = 3/5"},
    {GOTHICFONT, 2, 2, 16, 146, "Sfasamenti : "},          {SMALLFONT, 5, 14, 16, 173, "A =     0; B = -Pi/2;"},
    {SMALLFONT, 5, 14, 16, 188, "C = -Pi/4; D = -Pi/8;"},  {SMALLFONT, 5, 14, 16, 241, "P = Pulisci-Schermo"},
    {SMALLFONT, 5, 14, 16, 261, "I = Inserimento-Dati"},   {SMALLFONT, 5, 14, 16, 281, "F = Fine."},
};

class Menu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RESETVIEW();
        SETV(VETTFIN[1]);
    }
    // Runs the menu on the keys: true when it carried out a command and returned.
    bool run_menu(std::vector<gfx::Keystroke> keys) {
        type_keys(std::move(keys));
        return returns([this] { DISMENU(message); });
    }
    MSG message = MSG::LISSAJOUS;
};

TEST_F(Menu, DrawsItsFourteenTextsInAFreshlyFramedWindow) {
    paint(kMenu, 5);
    ASSERT_FALSE(run_menu({}));
    const gfx::Framebuffer seen = fb();
    EXPECT_EQ(frame_fault(seen, kMenu, 14), "");
    for (const ShownText& t : kMenuTexts) {
        const gfx::Rect box = text_box(t);
        EXPECT_GT(count_in(seen, box, t.colour, kMenu), 0) << t.text;
        EXPECT_LT(box.x2, kMenu.x2) << t.text << " does not fit the window";
    }
    EXPECT_EQ(differences(seen, compose(kMenu, 14, kMenuTexts), kMenu), "");
    // The plot window's frame from the state loop; nothing else outside the menu.
    EXPECT_EQ(count_outside(seen, {kMenu, kPlot}), 0);
    EXPECT_EQ(count_in(seen, kPlot, 0), (kPlot.x2 - kPlot.x1 - 1) * (kPlot.y2 - kPlot.y1 - 1));
}

// A command, the case current before it, and what it changes in the case table (the index of
// one value of table_bits() and its new bits), in CASONUM, CLEAR and MESSAGGIO.
struct Command {
    std::vector<gfx::Keystroke> keys;
    std::int16_t case_number;
    std::optional<std::pair<std::size_t, std::uint32_t>> changed;
    std::int16_t casonum_after;
    bool clear;
    MSG message;
};

void PrintTo(const Command& c, std::ostream* os) {
    for (const gfx::Keystroke& k : c.keys) *os << '(' << int{k.ch} << ',' << int{k.scan} << ')';
}

constexpr std::size_t phase2_index(int case_number) { return static_cast<std::size_t>(case_number) * 6 + 4; }

const Command kCommands[] = {
    {keys_of("1"), 3, {}, 1, true, MSG::LISSAJOUS},
    {keys_of("4"), 3, {}, 4, true, MSG::LISSAJOUS},
    {keys_of("7"), 8, {}, 7, true, MSG::LISSAJOUS},
    {keys_of("A"), 3, {{phase2_index(3), 0x00000000}}, 3, true, MSG::LISSAJOUS},
    {keys_of("a"), 8, {{phase2_index(8), 0x00000000}}, 8, true, MSG::LISSAJOUS},
    {keys_of("B"), 3, {{phase2_index(3), 0xBFC90FDB}}, 3, true, MSG::LISSAJOUS},
    {keys_of("b"), 5, {{phase2_index(5), 0xBFC90FDB}}, 5, true, MSG::LISSAJOUS},
    {keys_of("C"), 3, {{phase2_index(3), 0xBF490FDB}}, 3, true, MSG::LISSAJOUS},
    {keys_of("c"), 8, {{phase2_index(8), 0xBF490FDB}}, 8, true, MSG::LISSAJOUS},
    {keys_of("D"), 3, {{phase2_index(3), 0xBEC90FDB}}, 3, true, MSG::LISSAJOUS},
    {keys_of("d"), 1, {{phase2_index(1), 0xBEC90FDB}}, 1, true, MSG::LISSAJOUS},
    {keys_of("P"), 3, {}, 3, false, MSG::LISSAJOUS},
    {keys_of("p"), 3, {}, 3, false, MSG::LISSAJOUS},
    {keys_of("F"), 3, {}, 3, true, MSG::USCITA},
    {keys_of("f"), 3, {}, 3, true, MSG::USCITA},
    {keys_of("S"), 3, {}, 3, true, MSG::LISSAJOUS},
    {keys_of("s"), 3, {}, 3, true, MSG::LISSAJOUS},
    // Extended keys whose scan codes are menu characters: Down (P), F10 (D), Alt+N (1), Ctrl+F9 (f),
    // Alt+F2 (i), Del (S).
    {{extended_key(TASTI::GIU)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{extended_key(TASTI::F10)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{extended_key(TASTI::AN)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{extended_key(TASTI::CF9)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{extended_key(TASTI::AF2)}, 3, {}, 3, true, MSG::LISSAJOUS},
    {{extended_key(TASTI::DEL)}, 3, {}, 3, true, MSG::LISSAJOUS},
    // Keys that are no command are dropped, and the first command after them is carried out.
    {keys_of("890EQ\r\x1b ") + std::vector{extended_key(TASTI::F1), extended_key(TASTI::SU)} + keys_of("B"),
     2,
     {{phase2_index(2), 0xBFC90FDB}},
     2,
     true,
     MSG::LISSAJOUS},
};

class MenuCommands : public Menu, public ::testing::WithParamInterface<Command> {};

TEST_P(MenuCommands, CarriesOutOneCommandAndChangesNothingElse) {
    const Command& c = GetParam();
    CASONUM = c.case_number;
    for (SISTEMA& case_number : TABCASI) case_number.SENO2.FI = 0.5f;
    std::vector<std::uint32_t> expected_table = table_bits();
    if (c.changed) expected_table[c.changed->first] = c.changed->second;

    ASSERT_TRUE(run_menu(c.keys));
    EXPECT_EQ(table_bits(), expected_table);
    EXPECT_EQ(CASONUM, c.casonum_after);
    EXPECT_EQ(CLEAR, c.clear);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(frame_fault(fb(), kPanel, 1), "") << "the panel is redrawn after every command";
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCommands, ::testing::ValuesIn(kCommands));

// The menu's set of keys holds a digit for each preset case, the keys of the commands pinned
// above, and I for data entry (pinned with the data-entry screen); nothing else, for a key in
// the set that is no command would redraw as S does.
TEST(MenuKeys, AreThePresetsAndThePinnedCommands) {
    ASSEGNA();
    CONDIZIONI expected;
    for (int c = 1; c <= MAXCASI; ++c)
        if (TABCASI[c].SENO1.OMEGA != 0) expected.set(static_cast<std::size_t>('0' + c));
    for (const Command& c : kCommands)
        if (c.keys.size() == 1 && c.keys[0].ch != 0) expected.set(static_cast<unsigned char>(c.keys[0].ch));
    expected.set('I');
    expected.set('i');
    for (std::size_t code = 0; code < expected.size(); ++code) EXPECT_EQ(C1.test(code), expected.test(code)) << code;
}

TEST_F(Menu, KeysThatAreNoCommandLeaveItWaitingWithNothingChanged) {
    const std::vector<std::uint32_t> before = table_bits();
    const std::vector<gfx::Keystroke> keys =
        keys_of("890EQeqGx\r\x1b \t\b") +
        std::vector{extended_key(TASTI::F1), extended_key(TASTI::SU), extended_key(TASTI::AD), extended_key(TASTI::F6)};
    ASSERT_FALSE(run_menu(keys));
    EXPECT_EQ(table_bits(), before);
    EXPECT_EQ(CASONUM, 1);
    EXPECT_TRUE(CLEAR);
    EXPECT_EQ(message, MSG::LISSAJOUS);
    EXPECT_EQ(count_in(fb(), kPanel, 0), kPanel.width() * kPanel.height());
}

TEST_F(Menu, EveryCommandEndsWithThePanelAndWithClearAWipedPlot) {
    for (const char* key : {"F", "S", "3", "P"}) {
        paint(kPlot, 5);
        paint(kPanel, 5);
        CLEAR = true;
        ASSERT_TRUE(run_menu(keys_of(key)));
        EXPECT_EQ(count_in(fb(), kPanel, 5), 0) << key;
        EXPECT_EQ(frame_fault(fb(), kPanel, 1), "") << key;
        // P switches CLEAR off before the panel is redrawn, so that plot is kept.
        const int untouched = count_in(fb(), kPlot, 5);
        if (std::string(key) == "P")
            EXPECT_EQ(untouched, kPlot.width() * kPlot.height());
        else
            EXPECT_EQ(untouched, 0) << key;
    }
    paint(kPlot, 5);
    ASSERT_TRUE(run_menu(keys_of("p")));
    EXPECT_TRUE(CLEAR);
    EXPECT_EQ(count_in(fb(), kPlot, 5), 0);
}

TEST_F(Menu, IOpensTheDataEntryThatMakesCaseEightCurrentAndFillsIt) {
    CASONUM = 5;
    ASSERT_TRUE(run_menu(keys_of("i2\rS.5\rS3\rS4\rS-1\rS6\rS")));
    EXPECT_EQ(CASONUM, 8);
    const SISTEMA& c = TABCASI[8];
    EXPECT_EQ(std::vector<SINGLE>({c.SENO1.A, c.SENO1.FI, c.SENO1.OMEGA, c.SENO2.A, c.SENO2.FI, c.SENO2.OMEGA}),
              std::vector<SINGLE>({2, 0.5f, 3, 4, -1, 6}));
    EXPECT_EQ(message, MSG::LISSAJOUS);
    EXPECT_EQ(frame_fault(fb(), kPanel, 1), "");
}

TEST_F(Menu, EachCallDrawsTheWholeMenuAgainOverTheDataEntry) {
    ASSERT_TRUE(run_menu(keys_of("I1\rS1\rS1\rS1\rS1\rS1\rS")));
    ASSERT_FALSE(run_menu({}));
    const gfx::Framebuffer seen = fb();
    EXPECT_EQ(differences(seen, compose(kMenu, 14, kMenuTexts), kMenu), "");
}

}  // namespace

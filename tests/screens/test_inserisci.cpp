#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen_test.h"
#include "screens/inserisci.h"

namespace {

const std::string kQuestion = "Sei Sicuro ?";

// The texts of one field at Y in the menu window, in screen pixels.
ShownText label_text(int Y, const std::string& label) { return {SMALLFONT, 5, 14, 16, Y + 1, label}; }

ShownText echo_text(int Y, const std::string& label, const std::string& text) {
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    return {SMALLFONT, 5, 2, 1 + TEXTWIDTH(label) + 20, Y + 1, text};
}

ShownText question_text(int Y) { return {SMALLFONT, 5, 4, 16, Y + 31, kQuestion}; }

// The area the accepted field wipes, in screen pixels: the prompt with a pixel to spare around it.
gfx::Rect wiped_area(int Y) {
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    return {15, Y + 30, TEXTWIDTH(kQuestion) + 16, Y + 31 + TEXTHEIGHT(kQuestion)};
}

constexpr int kY = 50;
const std::string kLabel = "Ampiezza di X:";

// One field of the menu window, which is framed and the viewport, as the data-entry screen leaves it.
class Field : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RESETVIEW();
        SETV(VETTFIN[2]);
    }
    // Runs the field on the keys: true when it accepted a value, which goes into `value`.
    bool run_field(std::vector<gfx::Keystroke> keys) {
        type_keys(std::move(keys));
        return returns([this] { value = INSERISCI(kY, kLabel); });
    }
    SINGLE value = 12345;
};

struct FieldCase {
    std::vector<gfx::Keystroke> keys;
    std::uint32_t bits;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    for (const gfx::Keystroke& k : c.keys) *os << '(' << int{k.ch} << ',' << int{k.scan} << ')';
}

const FieldCase kFieldCases[] = {
    {keys_of("1.5\rS"), 0x3FC00000},
    {keys_of("12\rs"), 0x41400000},
    {keys_of(".\rS"), 0x00000000},
    {keys_of("-0\rS"), 0x80000000},
    {keys_of("-.\rS"), 0x80000000},
    {keys_of("16777217\rS"), 0x4B800000},
    {keys_of("-2.50\rS"), 0xC0200000},
    {keys_of("0.") + keys_of(std::string(60, '0')) + keys_of("1\rS"), 0x00000000},
    // N or n, or a text that is no number, start a new attempt.
    {keys_of("7\rN8\rS"), 0x41000000},
    {keys_of("7\rn8\rs"), 0x41000000},
    {keys_of("\rS2\rS"), 0x40000000},
    {keys_of("-\rS--1\rS1-2\rS1.2.3\rS..\rS3\rS"), 0x40400000},
    {keys_of("1") + keys_of(std::string(39, '0')) + keys_of("\rS4\rS"), 0x40800000},
    // Keys outside the entry keys add nothing, and neither do extended keys let through.
    {keys_of("2a\b ") + std::vector{extended_key(TASTI::AN), extended_key(TASTI::AX)} + keys_of("5\rS"), 0x41C80000},
    // While confirming only S, s, N and n count: not digits, not Enter, not Del or Alt+F7.
    {keys_of("9\r1\r") + std::vector{extended_key(TASTI::DEL), extended_key(TASTI::AF7)} + keys_of("xS"), 0x41100000},
    {keys_of("5\r") + std::vector{extended_key(TASTI::DEL)} + keys_of("N6\rS"), 0x40C00000},
    // The text keeps 255 characters: the 255th typed is kept, the 256th and later are not.
    {keys_of(std::string(254, '0') + "7\rS"), 0x40E00000},
    {keys_of(std::string(254, '0') + "1" + std::string(45, '9') + "\rS"), 0x3F800000},
};

class FieldValues : public Field, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldValues, ReturnsTheAcceptedValue) {
    ASSERT_TRUE(run_field(GetParam().keys));
    EXPECT_EQ(bits_of(value), GetParam().bits) << value;
}

INSTANTIATE_TEST_SUITE_P(Table, FieldValues, ::testing::ValuesIn(kFieldCases));

TEST_F(Field, IsLeftOnlyWithANumberConfirmedWithS) {
    EXPECT_FALSE(run_field(keys_of("\rS-\rS--1\rs..\rS5\rN5\rn5")));
    EXPECT_EQ(differences(fb(), compose(kMenu, 14, {label_text(kY, kLabel), echo_text(kY, kLabel, "5")}), kMenu), "")
        << "the last attempt, still being typed";
}

// What a field shows while it waits: keys typed, the echo it shows, and whether the prompt is up.
struct EchoCase {
    std::vector<gfx::Keystroke> keys;
    std::vector<std::string> echoes;
    bool question;
};

const EchoCase kEchoes[] = {
    {keys_of(""), {}, false},
    {keys_of("1"), {"1"}, false},
    {keys_of("1."), {"1."}, false},
    {keys_of("1.5"), {"1.5"}, false},
    {keys_of("1.5\r"), {"1.5"}, true},
    {keys_of("1a") + std::vector{extended_key(TASTI::AN)} + keys_of("5"), {"15"}, false},
    // A new attempt (after N, or a text that is no number) erases the earlier echo and the
    // prompt: the field shows the characters of this attempt alone.
    {keys_of("888\rN1"), {"1"}, false},
    {keys_of("888\rN1\r"), {"1"}, true},
    {keys_of("1.2.3\rS7"), {"7"}, false},
    {keys_of("-4\r5N"), {}, false},
    {keys_of("23\rN0\rN"), {}, false},
    {keys_of("12345\rn-\rS.\rN9"), {"9"}, false},
};

class FieldEcho : public Field, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(FieldEcho, ShowsTheLabelTheEchoAndThePrompt) {
    ASSERT_FALSE(run_field(GetParam().keys));
    const gfx::Framebuffer seen = fb();
    std::vector<ShownText> texts = {label_text(kY, kLabel)};
    for (const std::string& e : GetParam().echoes) texts.push_back(echo_text(kY, kLabel, e));
    if (GetParam().question) texts.push_back(question_text(kY));
    for (const ShownText& t : texts) EXPECT_GT(count_in(seen, text_box(t), t.colour), 0) << t.text;
    EXPECT_EQ(count_in(seen, kMenu, 4) > 0, GetParam().question);
    EXPECT_EQ(differences(seen, compose(kMenu, 14, texts), kMenu), "");
}

INSTANTIATE_TEST_SUITE_P(Table, FieldEcho, ::testing::ValuesIn(kEchoes));

TEST_F(Field, LongTextsAreClippedAtTheMenuWindow) {
    ASSERT_FALSE(run_field(keys_of(std::string(300, '1') + "\r")));
    EXPECT_GT(count_in(fb(), text_box(question_text(kY)), 4), 0);
    EXPECT_EQ(count_outside(fb(), {kMenu}), 0);
    EXPECT_GT(count_in(fb(), {kMenu.x2 - 10, kY + 1, kMenu.x2 - 1, kY + 20}, 2), 0);
}

TEST_F(Field, AcceptingErasesThePromptKeepsTheTextAndFramesTheMenuAsViewport) {
    RESETVIEW();
    CLEARVIEWPORT();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_TRUE(run_field(keys_of("1.5\rS")));
    const gfx::Framebuffer seen = fb();
    EXPECT_EQ(frame_fault(seen, kMenu, 14), "");
    EXPECT_EQ(differences(seen, compose(kMenu, 14, {label_text(kY, kLabel), echo_text(kY, kLabel, "1.5")}), kMenu), "");
    EXPECT_EQ(count_outside(seen, {kMenu}), 0);

    // The caller draws on in the menu window.
    RESETVIEW();
    CLEARVIEWPORT();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_TRUE(run_field(keys_of("1.5\rS")));
    PUTPIXEL(0, 0, 9);
    PUTPIXEL(-1, 0, 9);
    EXPECT_EQ(fb().at(kMenu.x1, kMenu.y1), 9);
    EXPECT_EQ(fb().at(kMenu.x1 - 1, kMenu.y1), 0);
}

// A value accepted after retyping shows as it was typed the last time, and nothing else of the
// window changed: a picture around the field stays, pixel for pixel, where no text was.
TEST_F(Field, AValueAcceptedAfterRetypingShowsItsOwnTextAlone) {
    struct Case {
        std::string keys;
        std::string echo;
    };
    const Case cases[] = {{"23\rN0\rS", "0"}, {"7.2.3\rS7\rS", "7"}, {"-\rS--1\rS5\rN-5\rS", "-5"}};
    for (const Case& c : cases) {
        RESETVIEW();
        CLEARVIEWPORT();
        SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
        ASSERT_TRUE(run_field(keys_of(c.keys))) << c.keys;
        EXPECT_EQ(differences(fb(), compose(kMenu, 14, {label_text(kY, kLabel), echo_text(kY, kLabel, c.echo)}), kMenu),
                  "")
            << c.keys;
    }
    // On a window painted in another colour, what the earlier echo (Enter included) and the
    // prompt covered comes back: the window is as it was before the first key.
    paint(kMenu, 5);
    RESETVIEW();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_FALSE(run_field({}));
    const gfx::Framebuffer waiting = fb();
    paint(kMenu, 5);
    RESETVIEW();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_FALSE(run_field(keys_of("888\rN")));
    EXPECT_EQ(differences(fb(), waiting, kMenu), "");
    EXPECT_EQ(count_outside(fb(), {kMenu}), 0);
}

// An echo long enough to run over the menu window's frame is clipped there; a new attempt puts
// the frame back with everything else the echo covered, and the field is as it was before the
// first key, to the pixel.
TEST_F(Field, ANewAttemptPutsBackWhatALongEchoCovered) {
    ASSERT_FALSE(run_field({}));
    const gfx::Framebuffer waiting = fb();
    // Refused with N, or as no number; and a long echo after a short one.
    for (const std::string& keys :
         {std::string(60, '1') + "\rN", std::string(60, '-') + "\rS", "12\rN" + std::string(300, '7') + "\rn"}) {
        SetUp();
        ASSERT_FALSE(run_field(keys_of(keys))) << keys.size() << " keys";
        EXPECT_EQ(fb().at(kMenu.x2, kY + 4), 14) << "the frame's pixel at (199, 54)";
        EXPECT_EQ(frame_fault(fb(), kMenu, 14), "") << keys.size() << " keys";
        EXPECT_EQ(differences(fb(), waiting, gfx::kScreenRect), "") << keys.size() << " keys";
    }
}

TEST_F(Field, AcceptingWipesExactlyThePromptArea) {
    paint(kMenu, 5);
    RESETVIEW();
    SETVIEWPORT(kMenu.x1, kMenu.y1, kMenu.x2, kMenu.y2, true);
    ASSERT_TRUE(run_field(keys_of("1.5\rS")));
    const gfx::Rect via = wiped_area(kY);
    const gfx::Rect around{via.x1 - 1, via.y1 - 1, via.x2 + 1, via.y2 + 1};
    EXPECT_EQ(count_in(fb(), via, 0), via.width() * via.height());
    EXPECT_EQ(frame_fault(fb(), around, 5), "");
}

// The whole data-entry screen, opened from the menu while the plot window is the viewport.
class DataEntry : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CASONUM = 3;
        TABCASI[8] = SISTEMA{{9, 9, 9}, {9, 9, 9}};
        RESETVIEW();
        SETV(VETTFIN[1]);
    }
    bool run_data_entry(std::vector<gfx::Keystroke> keys) {
        type_keys(std::move(keys));
        return returns([] { data_entry(); });
    }
};

struct FieldPlace {
    int Y;
    const char* label;
};

constexpr FieldPlace kFields[] = {
    {50, "Ampiezza di X:"},  {90, "Sfasam. di X:"},  {130, "Pulsaz. di X:"},
    {170, "Ampiezza di Y:"}, {210, "Sfasam. di Y:"}, {250, "Pulsaz. di Y:"},
};

const ShownText kHeading{GOTHICFONT, 2, 4, 16, 11, "Introduzione Dati"};

TEST_F(DataEntry, MakesCaseEightCurrentAndOpensTheFirstFieldInAWipedWindow) {
    paint(kMenu, 5);
    ASSERT_FALSE(run_data_entry({}));
    EXPECT_EQ(CASONUM, 8);
    const gfx::Framebuffer seen = fb();
    EXPECT_EQ(frame_fault(seen, kMenu, 14), "");
    EXPECT_GT(count_in(seen, text_box(kHeading), 4), 0);
    EXPECT_LT(text_box(kHeading).x2, kMenu.x2);
    EXPECT_EQ(differences(seen, compose(kMenu, 14, {kHeading, label_text(50, kFields[0].label)}), kMenu), "");
    EXPECT_EQ(count_outside(seen, {kMenu, kPlot}), 0);
}

TEST_F(DataEntry, StoresEachValueAsSoonAsItsFieldIsAccepted) {
    ASSERT_FALSE(run_data_entry(keys_of("1\rS-2\rS3\rS4")));
    const SISTEMA& c = TABCASI[8];
    EXPECT_EQ(std::vector<SINGLE>({c.SENO1.A, c.SENO1.FI, c.SENO1.OMEGA, c.SENO2.A, c.SENO2.FI, c.SENO2.OMEGA}),
              std::vector<SINGLE>({1, -2, 3, 9, 9, 9}));
}

TEST_F(DataEntry, FillsTheSixFieldsInOrder) {
    const std::vector<std::uint32_t> before = table_bits();
    ASSERT_TRUE(run_data_entry(keys_of("2\rS77\rN.5\rS3\rS\rS4\rS-1\rS6\rS")));
    EXPECT_EQ(CASONUM, 8);
    const SISTEMA& c = TABCASI[8];
    EXPECT_EQ(std::vector<SINGLE>({c.SENO1.A, c.SENO1.FI, c.SENO1.OMEGA, c.SENO2.A, c.SENO2.FI, c.SENO2.OMEGA}),
              std::vector<SINGLE>({2, 0.5f, 3, 4, -1, 6}));
    const std::vector<std::uint32_t> after = table_bits();
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 8 * 6, after.begin())) << "only case 8 changes";

    const std::string echoes[] = {"2", ".5", "3", "4", "-1", "6"};
    std::vector<ShownText> texts = {kHeading};
    // The second field was typed twice: only its last text shows.
    for (std::size_t i = 0; i < 6; ++i) {
        texts.push_back(label_text(kFields[i].Y, kFields[i].label));
        texts.push_back(echo_text(kFields[i].Y, kFields[i].label, echoes[i]));
    }
    const gfx::Framebuffer seen = fb();
    for (const ShownText& t : texts) EXPECT_LT(text_box(t).x2, kMenu.x2) << t.text;
    EXPECT_EQ(count_in(seen, kMenu, 4), count_in(seen, text_box(kHeading), 4)) << "every prompt is erased";
    EXPECT_EQ(differences(seen, compose(kMenu, 14, texts), kMenu), "");
}

}  // namespace

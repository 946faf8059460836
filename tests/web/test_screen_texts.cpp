#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exploration/exploration.h"
#include "keys/input.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "web/screen_kind.h"
#include "web/screen_texts.h"

namespace {

// What the page is told at each wait for a key of a whole run: the screen that waits and its
// text twin.
struct Told {
    gfx::PageScreen screen;
    std::string lines;
    std::string panel = {};
    std::string rest = {};
};

// The panel along the bottom, as the screen lays it out.
constexpr gfx::Rect kPanelArea{1, 401, 638, 478};

// Types `keys` one a wait, as the page's keys= does, and keeps what each wait tells.
class TwinDevice final : public gfx::Device {
public:
    TwinDevice(std::string keys, std::vector<Told>& told) : keys_(std::move(keys)), told_(told) {}

    void keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) override {
        screen_ = gfx::screen_waiting(plain, extended);
    }
    void text_drawn(const gfx::Framebuffer& fb, int x, int y, const gfx::Rect& box, std::uint8_t colour,
                    std::string_view text) override {
        texts_.drawn(fb, x, y, box, colour, text);
    }
    void wait(gfx::Framebuffer& fb, gfx::KeyQueue& keys) override {
        texts_.check(fb);
        told_.push_back({screen_, texts_.lines(), texts_.lines_within(kPanelArea), texts_.lines_outside(kPanelArea)});
        if (next_ == keys_.size()) throw gfx::Stop{0};
        keys.push({keys_[next_++], 0});
    }

private:
    std::string keys_;
    std::size_t next_ = 0;
    std::vector<Told>& told_;
    gfx::PageScreen screen_ = gfx::kNoScreen;
    gfx::ScreenTexts texts_;
};

std::vector<Told> run(const std::string& keys) {
    std::vector<Told> told;
    gfx::use_device(std::make_unique<TwinDevice>(keys, told));
    try {
        CURVISCA();
    } catch (const gfx::Stop&) {
    }
    gfx::use_device(nullptr);
    return told;
}

const std::string kMenu =
    "Casistica Presente\n1) Omega1/Omega2 = 1\n2) Omega1/Omega2 = 1/2\n3) Omega1/Omega2 = 1/3\n"
    "4) Omega1/Omega2 = 2/3\n5) Omega1/Omega2 = 3/4\n6) Omega1/Omega2 = 2/5\n7) Omega1/Omega2 = 3/5\n"
    "Sfasamenti :\nA = 0; B = -Pi/2;\nC = -Pi/4; D = -Pi/8;\nP = Pulisci-Schermo\nI = Inserimento-Dati\nF = Fine.\n";

const std::string kPanel =
    "Parametri della X: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 3.000\n"
    "Parametri della Y: Ampiezza : 1.000 Sfasam. : -0.785 Omega : 4.000\n";

// The whole program typed at: every wait tells the screen by the keys it takes and exactly the
// texts it shows: the title's go with the title, a field's echo with each key, the echo and
// the question with a refused attempt, the question with an accepted one.
TEST(ScreenTexts, EachWaitTellsTheScreenAndWhatItSays) {
    const std::vector<Told> told = run(" 5ci12\rn3\rs");
    const std::vector<Told> want = {
        {gfx::kTitle, "Curvisca\nby\nil gruppo Curvisca\nPremere SPAZIO per continuare\n"},
        {gfx::kMenu, kMenu + "Parametri della X: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 1.000\n"
                             "Parametri della Y: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 1.000\n"},
        {gfx::kMenu, kMenu + "Parametri della X: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 3.000\n"
                             "Parametri della Y: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 4.000\n"},
        {gfx::kMenu, kMenu + kPanel},
        {gfx::kField, "Introduzione Dati\nAmpiezza di X:\n" + kPanel},
        {gfx::kField, "Introduzione Dati\nAmpiezza di X: 1\n" + kPanel},
        {gfx::kField, "Introduzione Dati\nAmpiezza di X: 12\n" + kPanel},
        {gfx::kConfirm, "Introduzione Dati\nAmpiezza di X: 12\nSei Sicuro ?\n" + kPanel},
        {gfx::kField, "Introduzione Dati\nAmpiezza di X:\n" + kPanel},
        {gfx::kField, "Introduzione Dati\nAmpiezza di X: 3\n" + kPanel},
        {gfx::kConfirm, "Introduzione Dati\nAmpiezza di X: 3\nSei Sicuro ?\n" + kPanel},
        {gfx::kField, "Introduzione Dati\nAmpiezza di X: 3\nSfasam. di X:\n" + kPanel},
    };
    ASSERT_EQ(told.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(told[i].screen, want[i].screen) << "wait " << i;
        EXPECT_EQ(told[i].lines, want[i].lines) << "wait " << i;
    }
}

// The panel's lines apart from the rest on the screens that show it, for the page, which says
// what changed but the panel only when asked.
TEST(ScreenTexts, ThePanelsLinesApartFromTheRest) {
    const std::vector<Told> told = run(" 5ci1");
    ASSERT_EQ(told.size(), 6u);
    EXPECT_EQ(told[3].panel, kPanel);
    EXPECT_EQ(told[3].rest, kMenu);
    EXPECT_EQ(told[5].panel, kPanel);
    EXPECT_EQ(told[5].rest, "Introduzione Dati\nAmpiezza di X: 1\n");
}

// A set no screen takes, or one taken as plain characters but not as scan codes, names none.
TEST(ScreenTexts, OnlyTheScreensSetsNameAScreen) {
    EXPECT_EQ(gfx::screen_waiting(C1, kMenuScans), gfx::kMenu);
    EXPECT_EQ(gfx::screen_waiting(C1, C1), gfx::kNoScreen);
    EXPECT_EQ(gfx::screen_waiting(C1, C2), gfx::kNoScreen);
    EXPECT_EQ(gfx::screen_waiting(kExplorationKeys, kExplorationScans), gfx::kExploration);
    EXPECT_EQ(gfx::screen_waiting(kSpaceOnly, kSpaceOnly), gfx::kTitle);
    EXPECT_EQ(gfx::screen_waiting(key_set({'1'}), key_set({'1'})), gfx::kNoScreen);
    EXPECT_EQ(gfx::screen_waiting({}, {}), gfx::kNoScreen);
}

}  // namespace

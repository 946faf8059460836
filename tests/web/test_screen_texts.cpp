#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exploration/exploration.h"
#include "keys/input.h"
#include "quiz/quiz.h"
#include "screens/scripted_device.h"
#include "web/screen_kind.h"
#include "web/twin_device.h"

namespace {

std::vector<Told> run(const std::string& keys) { return twin_run(keys_of(keys)); }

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
    EXPECT_EQ(gfx::screen_waiting(kQuizKeys, kQuizScans), gfx::kQuiz);
    EXPECT_EQ(gfx::screen_waiting(kQuizKeys, kQuizKeys), gfx::kNoScreen);
    EXPECT_EQ(gfx::screen_waiting(kSpaceOnly, kSpaceOnly), gfx::kTitle);
    EXPECT_EQ(gfx::screen_waiting(key_set({'1'}), key_set({'1'})), gfx::kNoScreen);
    EXPECT_EQ(gfx::screen_waiting({}, {}), gfx::kNoScreen);
}

}  // namespace

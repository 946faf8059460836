#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "keys/tasti.h"
#include "platform/device.h"
#include "quiz/quiz.h"
#include "screens/scripted_device.h"
#include "web/twin_device.h"

namespace {

// A whole run of the program with --quiz, and --seed when given.
std::vector<Told> quiz_run(const std::vector<gfx::Keystroke>& keys, std::optional<std::uint32_t> seed) {
    set_quiz_after_title(true);
    set_quiz_seed(seed);
    std::vector<Told> told = twin_run(keys);
    set_quiz_after_title(false);
    set_quiz_seed(std::nullopt);
    return told;
}

std::string head(int figure, const std::string& seed = "7", const std::string& space = "Spazio = Avanti") {
    return "Figura " + std::to_string(figure) + " di 10\nQuiz n. " + seed + "\n1-7 = Rapporto\nA-D = Sfasamento\n" +
           space + "\nEsc = Menu\nRisposta :\n";
}

const std::string kHeadings = "Parametri della X:\nParametri della Y:\n";

std::string values(int omega_x, int omega_y, const std::string& phase) {
    return "Parametri della X: Ampiezza : 1.000 Sfasam. : 0.000 Omega : " + std::to_string(omega_x) +
           ".000\nParametri della Y: Ampiezza : 1.000 Sfasam. : " + phase + " Omega : " + std::to_string(omega_y) +
           ".000\n";
}

// What the text twin reads of a round, key by key: the figure's number and the question, no
// value of the figure until it is answered; then the answer, its verdict, every case that draws
// the figure, the panel's values; a key out of turn said; the score. The round of seed 7 asks
// 5B 2C 7C 4B 6A 5D 1C 7D 6B 3D.
TEST(QuizTexts, TheTwinReadsTheQuestionAndTheAnswer) {
    const std::string answers = " 5b 2c 7a 4a 6a 5d 1c 7d 6a 3d";
    const std::vector<Told> told = quiz_run(keys_of(answers + "7\x1b"), 7);
    ASSERT_EQ(told.size(), answers.size() + 3);
    for (std::size_t i = 1; i <= answers.size() + 1; ++i) EXPECT_EQ(told[i].screen, gfx::kQuiz) << "wait " << i;
    EXPECT_EQ(told.back().screen, gfx::kMenu);
    const struct {
        std::size_t keys;
        std::string lines;
    } cases[] = {
        {1, head(1) + "Rapporto: ?\nSfasamento:\n" + kHeadings},
        {2, head(1) + "Rapporto: 3/4\nSfasamento: ?\n" + kHeadings},
        {3, head(1) + "Rapporto: 3/4\nSfasamento: B = -Pi/2\nGiusto\nera 3/4, B = -Pi/2\n" + values(3, 4, "-1.571")},
        {4, head(2) + "Rapporto: ?\nSfasamento:\n" + kHeadings},
        {9, head(3) + "Rapporto: 3/5\nSfasamento: A = 0\nSbagliato\nera 3/5, C = -Pi/4\n" + values(3, 5, "-0.785")},
        {12, head(4) + "Rapporto: 2/3\nSfasamento: A = 0\nGiusto\nera 2/3, B = -Pi/2\no 2/3, A = 0\n" +
                 values(2, 3, "-1.571")},
        {30, head(10, "7", "Spazio = Da capo") + "Rapporto: 1/3\nSfasamento: D = -Pi/8\nGiusto\nera 1/3, D = -Pi/8\n" +
                 "Punteggio: 9 su 10\n" + values(1, 3, "-0.393")},
        {31, head(10, "7", "Spazio = Da capo") + "Rapporto: 1/3\nSfasamento: D = -Pi/8\nGiusto\nera 1/3, D = -Pi/8\n" +
                 "Spazio per ricominciare\nPunteggio: 9 su 10\n" + values(1, 3, "-0.393")},
    };
    for (const auto& c : cases) EXPECT_EQ(told[c.keys].lines, c.lines) << "after '" << answers.substr(0, c.keys) << "'";
}

// Each key out of turn is said in the words of the step that waits, until a key it takes.
TEST(QuizTexts, AKeyOutOfTurnSaysWhatIsAsked) {
    const std::vector<Told> told = quiz_run(keys_of(" b5 c3"), 7);
    const std::string judged = "Rapporto: 3/4\nSfasamento: C = -Pi/4\nSbagliato\nera 3/4, B = -Pi/2\n";
    const std::string cases[] = {
        head(1) + "Rapporto: ?\nSfasamento:\nPrima il rapporto: 1-7\n" + kHeadings,
        head(1) + "Rapporto: 3/4\nSfasamento: ?\n" + kHeadings,
        head(1) + "Rapporto: 3/4\nSfasamento: ?\nOra lo sfasamento: A-D\n" + kHeadings,
        head(1) + judged + values(3, 4, "-1.571"),
        head(1) + judged + "Spazio per la prossima\n" + values(3, 4, "-1.571"),
    };
    ASSERT_EQ(told.size(), 7u);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(told[i + 2].lines, cases[i]) << "wait " << i + 2;
}

// Without --seed each round takes a new seed, which the screen shows, from 1 to 99999; with it
// every round of the session is the seed's.
TEST(QuizTexts, EachRoundWithoutASeedTakesANewOne) {
    const gfx::Keystroke f3{0, static_cast<char>(TASTI::F3)};
    const gfx::Keystroke esc{static_cast<char>(TASTI::ESC), 0};
    const std::vector<gfx::Keystroke> keys{{' ', 0}, esc, f3, esc, f3, esc, f3};
    const auto seeds = [&](std::optional<std::uint32_t> seed) {
        std::vector<std::string> shown;
        for (const Told& t : quiz_run(keys, seed)) {
            const std::size_t at = t.lines.find("Quiz n. ");
            if (t.screen != gfx::kQuiz) continue;
            EXPECT_NE(at, std::string::npos) << t.lines;
            shown.push_back(t.lines.substr(at + 8, t.lines.find('\n', at) - at - 8));
        }
        EXPECT_EQ(shown.size(), 4u);
        return shown;
    };
    const std::vector<std::string> fresh = seeds(std::nullopt);
    for (const std::string& s : fresh) {
        EXPECT_GE(std::stoi(s), 1) << s;
        EXPECT_LE(std::stoi(s), 99999) << s;
    }
    // Four seeds of 99999 all alike would come once in 10^15 runs.
    EXPECT_GT(std::set<std::string>(fresh.begin(), fresh.end()).size(), 1u);
    EXPECT_EQ(seeds(1234), std::vector<std::string>(4, "1234"));
}

// Types its keys one a wait, and keeps the screen it knows, by the keys let through, at the start
// of each figure.
class DrawingDevice final : public gfx::Device {
public:
    explicit DrawingDevice(std::vector<gfx::Keystroke> keys) : keys_(std::move(keys)) {}

    void keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) override {
        screen_ = gfx::screen_waiting(plain, extended);
    }
    void figure_begin(long long, const sound::FigureCase&) override { drawn_on.push_back(screen_); }
    void wait(gfx::Framebuffer&, gfx::KeyQueue& keys) override {
        if (next_ == keys_.size()) throw gfx::Stop{0};
        keys.push(keys_[next_++]);
    }

    std::vector<gfx::PageScreen> drawn_on;

private:
    std::vector<gfx::Keystroke> keys_;
    std::size_t next_ = 0;
    gfx::PageScreen screen_ = gfx::kNoScreen;
};

// The quiz tells the keys it takes before it draws its first figure, so that the page knows the
// screen while the figure is drawn (and can keep its parameters to itself).
TEST(QuizTexts, TheDeviceKnowsTheQuizWhileItDrawsItsFigures) {
    const gfx::Keystroke f3{0, static_cast<char>(TASTI::F3)};
    auto device = std::make_unique<DrawingDevice>(keys_of(" 5") + std::vector<gfx::Keystroke>{f3} + keys_of("4c "));
    const DrawingDevice& seen = *device;
    gfx::use_device(std::move(device));
    try {
        CURVISCA();
    } catch (const gfx::Stop&) {
    }
    EXPECT_EQ(seen.drawn_on, (std::vector<gfx::PageScreen>{gfx::kMenu, gfx::kQuiz, gfx::kQuiz}));
    gfx::use_device(nullptr);
}

}  // namespace

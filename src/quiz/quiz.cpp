#include "quiz/quiz.h"

#include <array>
#include <string>
#include <vector>

#include "draw/palette.h"
#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "keys/input.h"
#include "quiz/quiz_state.h"
#include "screens/dismenu.h"
#include "screens/ritocchi.h"
#include "sheets/labels.h"
#include "surface/grafica.h"
#include "surface/tastiera.h"
#include "window/window.h"

namespace {

using gfx::QuizState;

bool quiz_first = false;
std::optional<std::uint32_t> fixed_seed;

// The rows of the left window, placed as the menu places its own: headings in the gothic font,
// the rest in the small one, 15 pixels apart.
constexpr int kTextX = 15;
constexpr int kHeadingY = 10;
constexpr int kSeedY = 32;
constexpr int kKeysY = 62;
constexpr int kAnswerHeadingY = 130;
constexpr int kRatioY = 157;
constexpr int kPhaseY = 172;
constexpr int kVerdictY = 202;
constexpr int kWrongKeyY = 262;
constexpr int kScoreY = 292;
constexpr int kStepY = 15;
constexpr const char* kKeys[] = {"1-7 = Rapporto", "A-D = Sfasamento", "Spazio = Avanti", "Esc = Menu"};
// After the tenth figure the space bar starts again.
constexpr int kSpaceRow = 2;
constexpr const char* kSpaceAgain = "Spazio = Da capo";
// The rows of the panel, as the menu's.
constexpr std::array<int, 2> kPanelRowsY{20, 50};

struct Row {
    int font;
    int size;
    int colour;
    int y;
    std::string text;
};

std::uint32_t round_seed() { return fixed_seed ? *fixed_seed : sheets::new_seed(); }

SISTEMA case_of(const sheets::MenuCase& c) {
    SISTEMA oscillations = kPresetCases[c.preset - 1];
    oscillations.SENO2.FI = stored_phase(kMenuPhases[static_cast<std::size_t>(c.phase - 'A')]);
    return oscillations;
}

// "3/4, C = -Pi/4": a case in the menu's words.
std::string answer_text(const sheets::MenuCase& c) {
    return sheets::ratio_label(sheets::ratio_of(c)) + ", " + sheets::phase_text(sheets::menu_phase(c.phase));
}

// What the left window says at the step the round stands at.
std::vector<Row> rows_of(const QuizState& state) {
    using Step = QuizState::Step;
    const Step step = state.step();
    std::vector<Row> rows{
        {GOTHICFONT, 2, gfx::kRed, kHeadingY,
         "Figura " + std::to_string(state.asked + 1) + " di " + std::to_string(gfx::kQuizFigures)},
        {SMALLFONT, 5, gfx::kYellow, kSeedY, "Quiz n. " + std::to_string(state.seed)},
    };
    for (int i = 0; i < 4; ++i) {
        const char* text = i == kSpaceRow && state.finished() ? kSpaceAgain : kKeys[i];
        rows.push_back({SMALLFONT, 5, gfx::kYellow, kKeysY + kStepY * i, text});
    }
    rows.push_back({GOTHICFONT, 2, gfx::kGreen, kAnswerHeadingY, "Risposta : "});
    // The row asked ends in a question mark, in white.
    const auto answer_row = [&](int y, const std::string& label, bool asked, const std::string& given) {
        rows.push_back({SMALLFONT, 5, asked ? gfx::kWhite : gfx::kYellow, y, label + (asked ? "?" : given)});
    };
    answer_row(kRatioY, "Rapporto: ", step == Step::kRatio,
               state.preset ? sheets::ratio_label(sheets::ratio_of({*state.preset, 'A'})) : "");
    answer_row(kPhaseY, "Sfasamento: ", step == Step::kPhase,
               state.phase ? sheets::phase_text(sheets::menu_phase(*state.phase)) : "");
    if (step == Step::kJudged) {
        const bool right = state.answer_right();
        rows.push_back(
            {SMALLFONT, 5, right ? gfx::kLightGreen : gfx::kLightRed, kVerdictY, right ? "Giusto" : "Sbagliato"});
        // The figure asked, then every other case that draws it.
        int y = kVerdictY + kStepY;
        rows.push_back({SMALLFONT, 5, gfx::kYellow, y, "era " + answer_text(state.figure())});
        for (const sheets::MenuCase& other : sheets::answers_drawing(state.figure())) {
            if (other == state.figure()) continue;
            y += kStepY;
            rows.push_back({SMALLFONT, 5, gfx::kYellow, y, "o " + answer_text(other)});
        }
    }
    if (state.wrong_key) {
        const char* text = step == Step::kRatio   ? "Prima il rapporto: 1-7"
                           : step == Step::kPhase ? "Ora lo sfasamento: A-D"
                           : state.finished()     ? "Spazio per ricominciare"
                                                  : "Spazio per la prossima";
        rows.push_back({SMALLFONT, 5, gfx::kLightRed, kWrongKeyY, text});
    }
    if (state.finished()) {
        // At the panel headings' size, which fits the window at 10 su 10.
        rows.push_back({GOTHICFONT, 1, gfx::kWhite, kScoreY,
                        "Punteggio: " + std::to_string(state.right) + " su " + std::to_string(gfx::kQuizFigures)});
    }
    return rows;
}

// The quiz's screen while it is open, in the three windows of the menu's layout.
class QuizScreen {
public:
    explicit QuizScreen(std::uint32_t seed) : state_(seed) {}

    // Until Esc: each figure drawn, each key answered on the screen at once.
    void run();

private:
    void draw_texts() const;
    // The panel's headings, and with `values` the figure's six values under them.
    void draw_panel(bool values) const;
    // The figure asked, drawn as the menu draws its figures, in a wiped plot window.
    void draw_figure() const;

    QuizState state_;
};

void QuizScreen::draw_texts() const {
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(VETTFIN[2]);
    for (const Row& row : rows_of(state_)) {
        SETTEXTSTYLE(row.font, HORIZDIR, row.size);
        SETCOLOR(row.colour);
        OUTTEXTXY(kTextX, row.y, row.text);
    }
}

void QuizScreen::draw_panel(bool values) const {
    RESETVIEW();
    SETV(VETTFIN[3]);
    CLEARVIEWPORT();
    SETCOLOR(VETTFIN[3].COLORE);
    frame_viewport(VETTFIN[3]);
    const SISTEMA oscillations = case_of(state_.figure());
    if (values) {
        draw_panel_row(kPanelRowsY[0], "Parametri della X: ", oscillations.SENO1);
        draw_panel_row(kPanelRowsY[1], "Parametri della Y: ", oscillations.SENO2);
    } else {
        draw_panel_heading(kPanelRowsY[0], "Parametri della X: ");
        draw_panel_heading(kPanelRowsY[1], "Parametri della Y: ");
    }
}

void QuizScreen::draw_figure() const {
    draw_panel(false);
    wipe_plot_window();
    const SISTEMA oscillations = case_of(state_.figure());
    RESETVIEW();
    SETV(VETTFIN[1]);
    ::draw_figure(oscillations, zoom_for(oscillations));
    // The frame over the axes' ends, as the menu's loop leaves the window when it waits.
    RESETVIEW();
    SETV(VETTFIN[1]);
}

void QuizScreen::run() {
    // Told before the first figure is drawn, so that a device knows the screen while it draws.
    want_keys(kQuizKeys, kQuizScans);
    for (bool new_figure = true;;) {
        if (new_figure) {
            draw_texts();
            draw_figure();
            new_figure = false;
        }
        const CODTASTO key = INPUT(false, kQuizKeys, kQuizScans);
        if (key == TASTI::NULLO) {
            wait_for_key();
            continue;
        }
        const bool judged = state_.step() == QuizState::Step::kJudged;
        switch (gfx::apply_key(state_, {static_cast<char>(key[0]), static_cast<char>(key[1])})) {
            case gfx::QuizEffect::kLeave: return;
            case gfx::QuizEffect::kChanged:
                draw_texts();
                if (!judged && state_.step() == QuizState::Step::kJudged) draw_panel(true);
                break;
            case gfx::QuizEffect::kNextFigure: new_figure = true; break;
            case gfx::QuizEffect::kAgain:
                state_ = QuizState(round_seed());
                new_figure = true;
                break;
            case gfx::QuizEffect::kNone: break;
        }
    }
}

}  // namespace

const CONDIZIONI kQuizKeys =
    key_set({'1', '2', '3', '4', '5', '6', '7', 'A', 'B', 'C', 'D', 'a', 'b', 'c', 'd', ' ', TASTI::RET, TASTI::ESC});
const CONDIZIONI kQuizScans{};

void quiz() {
    const gfx::ScreenSnapshot before;
    QuizScreen(round_seed()).run();
    before.restore();
}

void set_quiz_seed(std::optional<std::uint32_t> seed) { fixed_seed = seed; }

void set_quiz_after_title(bool asked) { quiz_first = asked; }

bool quiz_after_title() {
    if (!quiz_first) return false;
    // The screen as the welcome leaves it, which the menu then takes.
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
    const gfx::ScreenSnapshot before;
    QuizScreen(round_seed()).run();
    before.restore();
    return true;
}

/*
 * Sits between the program and its random keys and checks the program at every wait. Figures
 * report through `figure_begin` and `figure_pass`, which count passes against the number
 * announced; `keys_wanted` notes whether one of our screens is asking; `look` then works out the
 * screen, checks the state that belongs to it and pushes one key. A run ends by throwing
 * gfx::Stop, both when the budget is spent and on a failure, and only the failure writes a fault
 * text.
 */
#include "soak_device.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numbers>

#include "exploration/exploration.h"
#include "figure/stato.h"
#include "quiz/quiz.h"

namespace {

constexpr int kPresets = 7;

gfx::Rect menu_window() {
    const WINDAT& w = VETTFIN[2];
    return gfx::Rect{w.ALTOSIN.X, w.ALTOSIN.Y, w.BASSODES.X, w.BASSODES.Y};
}

// Copies the rectangle row by row with both edges included, hence the + 1 on the end pointer.
std::vector<std::uint8_t> picture(const gfx::Framebuffer& fb, const gfx::Rect& r) {
    std::vector<std::uint8_t> p;
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::uint8_t* row = fb.data() + y * gfx::kWidthPx;
        p.insert(p.end(), row + r.x1, row + r.x2 + 1);
    }
    return p;
}

// `p` must come from `picture` with the same rectangle, since the rows are walked by width alone.
bool shows(const gfx::Framebuffer& fb, const gfx::Rect& r, const std::vector<std::uint8_t>& p) {
    const auto width = static_cast<std::size_t>(r.width());
    const std::uint8_t* want = p.data();
    for (int y = r.y1; y <= r.y2; ++y, want += width)
        if (std::memcmp(fb.data() + y * gfx::kWidthPx + r.x1, want, width) != 0) return false;
    return true;
}

// Stricter than ==: 0.0 and -0.0 differ, while a NaN equals itself.
bool same_bits(const SINGLE a, const SINGLE b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The vertical phases the menu sets, each rounded once to a float.
bool menu_phase(SINGLE fi) {
    // Dividing in long double leaves a single rounding, to float. The comparison is by bits, so a
    // second rounding on the way could make a valid phase look foreign.
    const long double pi = std::numbers::pi_v<long double>;
    const SINGLE phases[] = {0.0f, static_cast<SINGLE>(-pi / 2), static_cast<SINGLE>(-pi / 4),
                             static_cast<SINGLE>(-pi / 8)};
    return std::any_of(std::begin(phases), std::end(phases), [fi](SINGLE p) { return same_bits(fi, p); });
}

std::string key_name(gfx::Keystroke k) {
    // Through unsigned char, so that code 200 is not printed as -56 where char is signed.
    const auto ch = static_cast<unsigned char>(k.ch);
    if (ch != 0) return "plain " + std::to_string(ch);
    return "extended " + std::to_string(static_cast<unsigned char>(k.scan));
}

}  // namespace

SoakDevice::SoakDevice(RandomKeys& keys, long long budget, SoakRecord& record, std::string& fault)
    : keys_(keys), budget_(budget), record_(record), fault_(fault) {}

// Does not return: the text is stored first, then the throw leaves the caller, so code after a
// call may rely on the condition that was checked.
void SoakDevice::fail(const std::string& what) {
    fault_ = "after key " + std::to_string(typed_) + " (" + key_name(last_) + "): " + what;
    throw gfx::Stop{0};
}

void SoakDevice::figure_begin(long long passes, const sound::FigureCase&) {
    // The figure before this one must be settled first, as its counts are overwritten below.
    check_figure_ended();
    if (passes < 1 || passes > kMostPasses) fail("a figure of " + std::to_string(passes) + " passes");
    announced_ = passes;
    passes_ = 0;
    slow_case_ = passes > kSlowPasses;
    ++record_.figures;
    record_.passes += passes;
    record_.slow_figures += slow_case_;
    record_.most_passes = std::max(record_.most_passes, passes);
}

void SoakDevice::figure_pass(gfx::Framebuffer&, gfx::KeyQueue&) {
    // Counts before comparing: of 500 announced passes the 500th is accepted and the 501st fails
    // at once, so a figure that never ends is caught.
    if (++passes_ > announced_)
        fail("a figure goes on past the " + std::to_string(announced_) + " passes it announced");
}

void SoakDevice::check_figure_ended() {
    if (announced_ >= 0 && passes_ != announced_)
        fail("a figure ended after " + std::to_string(passes_) + " of its " + std::to_string(announced_) + " passes");
    // -1 stands for no figure open, so calling this again before the next figure checks nothing.
    announced_ = -1;
}

void SoakDevice::keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) {
    // Both sets must match exactly, as a screen is recognised only by the keys it asks for.
    ours_ =
        (plain == kExplorationKeys && extended == kExplorationScans) || (plain == kQuizKeys && extended == kQuizScans);
}

// The order matters. The flags settle the title and our screens first; only then can the window be
// taken as the menu's picture or compared with it. Anything that is none of these counts as the
// data entry.
Screen SoakDevice::screen(const gfx::Framebuffer& fb) {
    if (title_) return Screen::kTitle;
    if (ours_) return Screen::kOurs;
    if (record_.menu_picture.empty()) {
        // The first look after the title is the menu's, in any run.
        record_.menu_picture = picture(fb, menu_window());
        return Screen::kMenu;
    }
    return shows(fb, menu_window(), record_.menu_picture) ? Screen::kMenu : Screen::kEntry;
}

void SoakDevice::check_menu(const gfx::Framebuffer& fb) {
    // The presets are copied at the first menu look, and every later look compares with that copy.
    if (!presets_taken_) {
        std::copy(std::begin(TABCASI), std::end(TABCASI), presets_.begin());
        presets_taken_ = true;
    }
    for (int k = 1; k <= kPresets; ++k) {
        const SISTEMA& now = TABCASI[k];
        const SISTEMA& was = presets_[static_cast<std::size_t>(k)];
        // Five of a preset's six values must keep their bits. The phase of Y may also be one of
        // the four the menu sets.
        const bool kept = same_bits(now.SENO1.A, was.SENO1.A) && same_bits(now.SENO1.FI, was.SENO1.FI) &&
                          same_bits(now.SENO1.OMEGA, was.SENO1.OMEGA) && same_bits(now.SENO2.A, was.SENO2.A) &&
                          same_bits(now.SENO2.OMEGA, was.SENO2.OMEGA) &&
                          (same_bits(now.SENO2.FI, was.SENO2.FI) || menu_phase(now.SENO2.FI));
        if (!kept) fail("preset " + std::to_string(k) + " has changed");
    }
    if (const std::string m = panel_.mismatch(fb, TABCASI[CASONUM]); !m.empty())
        fail("case " + std::to_string(CASONUM) + ": " + m);
    ++record_.panel_checks;
    // Only F2 and F3 open a screen of ours, which takes over the menu's state as it stands.
    std::copy(std::begin(TABCASI), std::end(TABCASI), before_ours_.begin());
    case_before_ours_ = CASONUM;
    clear_before_ours_ = CLEAR;
}

void SoakDevice::check_ours() {
    // Compares whole cases by their bytes, against the copy made at the last menu look.
    const bool same_cases =
        std::equal(std::begin(TABCASI), std::end(TABCASI), before_ours_.begin(),
                   [](const SISTEMA& a, const SISTEMA& b) { return std::memcmp(&a, &b, sizeof a) == 0; });
    if (!same_cases || CASONUM != case_before_ours_ || CLEAR != clear_before_ours_)
        fail("a screen of ours changed the program's cases, current case or CLEAR");
}

void SoakDevice::look(const gfx::Framebuffer& fb, gfx::KeyQueue& keys) {
    check_figure_ended();
    // Comes before `check_menu`, which uses CASONUM as an index into TABCASI.
    if (CASONUM < 1 || CASONUM > MAXCASI) fail("CASONUM is " + std::to_string(CASONUM));
    const Screen s = screen(fb);
    if (s == Screen::kOurs) {
        check_ours();
        ++record_.ours_looks;
    }
    if (s == Screen::kMenu) check_menu(fb);
    if (s == Screen::kEntry) {
        if (CASONUM != MAXCASI) fail("the data entry waits with case " + std::to_string(CASONUM) + " current");
        ++record_.entry_looks;
    }
    // Tested after the checks, so the screen that the last key led to is still examined.
    if (typed_ == budget_) throw gfx::Stop{0};

    last_ = keys_.next(s, s == Screen::kMenu && slow_case_);
    // The space bar is the only key taken to leave the title; after any other the next look still
    // expects it.
    if (s == Screen::kTitle && last_.ch == ' ') title_ = false;
    // The next figure, if the key draws one, tells again whether the case is slow.
    if (s == Screen::kMenu) slow_case_ = false;
    keys.push(last_);
    // Counted after the push, so a failure at the next look names this key and its number,
    // starting from 1.
    ++typed_;
    ++record_.keys;
}

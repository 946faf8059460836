#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "figure/casi.h"
#include "panel_check.h"
#include "platform/device.h"
#include "random_keys.h"

// What the soak's runs learn and share: the menu window's picture while the menu waits, taken
// from the first run, and the totals of all runs so far.
struct SoakRecord {
    std::vector<std::uint8_t> menu_picture;
    long long keys = 0;
    long long figures = 0;
    long long passes = 0;
    long long most_passes = 0;
    long long slow_figures = 0;
    long long panel_checks = 0;
    long long entry_looks = 0;
    long long ours_looks = 0;
};

// A device for one run of the whole program: each time the program looks for a key and none is
// waiting, it checks the shared state and types the next random key; after `budget` keys it
// stops the program with gfx::Stop{0}. Every fault found is reported in `fault` (the run is then
// stopped at once) together with the key it came after.
//
// The screen is told apart by the keys typed, the keys it lets through and the picture: the title
// lasts until the space bar is typed; a screen of ours waits when the exploration's or the
// quiz's keys are let through; otherwise the menu waits exactly when the menu window shows the
// menu's picture, and else the data entry waits. Checked at each look: CASONUM is 1 to 8; while
// the menu waits the panel shows TABCASI[CASONUM] and the presets keep their amplitudes and
// frequencies, with a vertical phase among the ones the menu sets; while the data entry waits
// the user case is current; while a screen of ours waits the program's cases, current case and
// CLEAR stay as the menu's last look saw them; each figure ends after the passes it announced, no
// more than the most any closing time can give.
class SoakDevice final : public gfx::Device {
public:
    // A drawing of more passes than this is slow enough that the next menu key changes the case.
    static constexpr long long kSlowPasses = 100'000;
    // Time stops growing at 2^16 in a float, so no drawing has more passes than this.
    static constexpr long long kMostPasses = 18'000'000;

    SoakDevice(RandomKeys& keys, long long budget, SoakRecord& record, std::string& fault);

    void close(const gfx::Framebuffer&) override { check_figure_ended(); }
    void poll(gfx::Framebuffer& fb, gfx::KeyQueue& keys) override { look(fb, keys); }
    void wait(gfx::Framebuffer& fb, gfx::KeyQueue& keys) override { look(fb, keys); }
    void figure_begin(long long passes, const sound::FigureCase& figure) override;
    void figure_pass(gfx::Framebuffer& fb, gfx::KeyQueue& keys) override;
    void keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) override;

    long long typed() const { return typed_; }

private:
    void look(const gfx::Framebuffer& fb, gfx::KeyQueue& keys);
    Screen screen(const gfx::Framebuffer& fb);
    void check_menu(const gfx::Framebuffer& fb);
    void check_ours();
    void check_figure_ended();
    [[noreturn]] void fail(const std::string& what);

    RandomKeys& keys_;
    long long budget_;
    SoakRecord& record_;
    std::string& fault_;
    PanelCheck panel_;
    long long typed_ = 0;
    gfx::Keystroke last_{};
    bool title_ = true;
    bool presets_taken_ = false;
    std::array<SISTEMA, MAXCASI + 1> presets_{};
    long long announced_ = -1;
    long long passes_ = 0;
    bool slow_case_ = false;
    // The keys let through are a screen of ours; the program's state at the menu's last look,
    // which a screen of ours leaves as it is.
    bool ours_ = false;
    std::array<SISTEMA, MAXCASI + 1> before_ours_{};
    std::int16_t case_before_ours_ = 0;
    bool clear_before_ours_ = false;
};

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "web/screen_kind.h"
#include "web/screen_texts.h"

// What the page is told at each wait for a key of a whole run: the screen that waits and its
// text twin, whole and as the panel's lines apart from the rest.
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
    TwinDevice(std::vector<gfx::Keystroke> keys, std::vector<Told>& told) : keys_(std::move(keys)), told_(told) {}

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
        keys.push(keys_[next_++]);
    }

private:
    std::vector<gfx::Keystroke> keys_;
    std::size_t next_ = 0;
    std::vector<Told>& told_;
    gfx::PageScreen screen_ = gfx::kNoScreen;
    gfx::ScreenTexts texts_;
};

// The whole program typed at by `keys`: what each of its waits told.
inline std::vector<Told> twin_run(std::vector<gfx::Keystroke> keys) {
    std::vector<Told> told;
    gfx::use_device(std::make_unique<TwinDevice>(std::move(keys), told));
    try {
        CURVISCA();
    } catch (const gfx::Stop&) {
    }
    gfx::use_device(nullptr);
    return told;
}

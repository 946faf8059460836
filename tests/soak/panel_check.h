#pragma once

#include <array>
#include <memory>
#include <string>

#include "draw/framebuffer.h"
#include "figure/casi.h"

// Whether the parameter window shows a case: its yellow pixels must be exactly those of the six
// texts "label : value" that the panel writes for the case, in the small font at size 5, at
// their places in the window and clipped to it. The other colours of the window (its frame and
// headings) are not looked at.
class PanelCheck {
public:
    PanelCheck();

    // Empty when the screen shows oscillations; else where and how it differs.
    std::string mismatch(const gfx::Framebuffer& screen, const SISTEMA& oscillations);

private:
    void draw_texts();

    std::array<std::string, 6> texts_;
    std::unique_ptr<gfx::Framebuffer> expected_;
};

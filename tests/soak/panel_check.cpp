/*
 * Draws the parameter window's six texts into a framebuffer of its own and compares the yellow
 * pixels with the screen's. `mismatch` formats the case's values and calls `draw_texts` only when
 * a text has changed, so repeated checks of one case cost just the comparison. `texts_` and
 * `expected_` must therefore change together.
 */
#include "panel_check.h"

#include <vector>

#include "draw/palette.h"
#include "draw/raster.h"
#include "draw/text.h"
#include "figure/stato.h"
#include "numbers/format_value.h"
#include "surface/state.h"

namespace {

constexpr int kSize = 5;
constexpr int kRows[] = {20, 50};
constexpr int kColumns[] = {170, 320, 480};
const char* const kLabels[] = {"Ampiezza : ", "Sfasam. : ", "Omega : "};

// Read from the window table at each call. Both corners belong to the window.
gfx::Rect panel() {
    const WINDAT& w = VETTFIN[3];
    return gfx::Rect{w.ALTOSIN.X, w.ALTOSIN.Y, w.BASSODES.X, w.BASSODES.Y};
}

}  // namespace

// Nothing is drawn yet: `texts_` starts as six empty strings, and the first differing set of texts
// draws the picture.
PanelCheck::PanelCheck() : expected_(std::make_unique<gfx::Framebuffer>()) {}

void PanelCheck::draw_texts() {
    expected_->clear();
    const gfx::Rect r = panel();
    gfx::Canvas canvas{*expected_, r.x1, r.y1, r};
    const gfx::HersheyFont& font = gfx::surface_state().fonts.get(gfx::FontId::kSmall);
    std::vector<gfx::Segment> segments;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Three texts to a row, X's values above Y's: text 4, the phase of Y, goes to x 320, y 50
        // within the window.
        const int x = kColumns[i % 3];
        const int y = kRows[i / 3];
        segments.clear();
        gfx::text_segments(font, kSize, kLabels[i % 3] + texts_[i], segments);
        for (const gfx::Segment& s : segments) draw_line(canvas, x + s.x1, y + s.y1, x + s.x2, y + s.y2, gfx::kYellow);
    }
}

std::string PanelCheck::mismatch(const gfx::Framebuffer& screen, const SISTEMA& oscillations) {
    const std::array<std::string, 6> texts = {
        format_value(oscillations.SENO1.A), format_value(oscillations.SENO1.FI), format_value(oscillations.SENO1.OMEGA),
        format_value(oscillations.SENO2.A), format_value(oscillations.SENO2.FI), format_value(oscillations.SENO2.OMEGA),
    };
    if (texts != texts_) {
        texts_ = texts;
        draw_texts();
    }
    const gfx::Rect r = panel();
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::uint8_t* got = screen.data() + y * gfx::kWidthPx;
        const std::uint8_t* want = expected_->data() + y * gfx::kWidthPx;
        for (int x = r.x1; x <= r.x2; ++x) {
            // Only yellow against not yellow counts, so two different other colours at a pixel
            // still agree.
            if ((got[x] == gfx::kYellow) != (want[x] == gfx::kYellow)) {
                std::string values;
                for (const std::string& t : texts_) values += " [" + t + "]";
                return "the panel differs at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") from the case's values" + values;
            }
        }
    }
    return "";
}

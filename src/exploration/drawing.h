#pragma once

#include <string>
#include <vector>

#include "exploration/afterglow.h"
#include "window/window.h"

namespace gfx {

// What the exploration's two views, its own figure and an input's, draw alike.

// The plot window's ground, `passed_s` after the frame before (0: drawn whole): wiped, or with
// `glows` the afterglow faded that long over it (a half-life of `persistence_s`), then its frame
// and axes. Leaves the plot window as the viewport.
void draw_plot_ground(double passed_s, double persistence_s, bool glows, Afterglow& afterglow);

// A row of text of the left window or the panel, at `y` of its window from `x` on.
struct TextLine {
    int x = 0;
    int y = 0;
    std::string text;
    int colour = 0;
    bool operator==(const TextLine&) const = default;
};
// Writes `lines` in the small font over those `shown` in `window` before, only the rows that
// changed, each wiped from `wipe_x` to the window's frame first; `shown` becomes `lines`. A row
// is the i-th of each.
void write_lines(const WINDAT& window, int wipe_x, const std::vector<TextLine>& lines, std::vector<TextLine>& shown);
// Wipes the band of a row of text at `y` of the window, from `x` to its frame, the window then
// the viewport again.
void wipe_row(const WINDAT& window, int x, int y);

}  // namespace gfx

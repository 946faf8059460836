#include "exploration/drawing.h"

#include <algorithm>

#include "figure/stato.h"
#include "screens/ritocchi.h"
#include "surface/grafica.h"

namespace gfx {

namespace {

// A row of the small font at size 5 is 14 pixels high.
constexpr int kRowHeight = 14;

}  // namespace

void wipe_row(const WINDAT& window, int x, int y) {
    SETVIEWPORT(window.ALTOSIN.X + x, window.ALTOSIN.Y + y, window.BASSODES.X - 1, window.ALTOSIN.Y + y + kRowHeight,
                true);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(window);
}

void draw_plot_ground(double passed_s, double persistence_s, bool glows, Afterglow& afterglow) {
    // The plot window as the panel's wipe leaves it, with the traces glowing under its axes. A
    // frame of a glowing screen paints over the one before only what changed.
    RESETVIEW();
    SETV(VETTFIN[1]);
    const bool whole = !glows || passed_s == 0;
    if (whole) CLEARVIEWPORT();
    if (glows) afterglow.paint(passed_s, persistence_s, whole, drawable_screen());
    frame_viewport(VETTFIN[1]);
    SETCOLOR(15);
    LINE(0, ZEROY(VETTFIN[1]), GETMAXX(), ZEROY(VETTFIN[1]));
    LINE(ZEROX(VETTFIN[1]), 0, ZEROX(VETTFIN[1]), GETMAXY());
}

void write_lines(const WINDAT& window, int wipe_x, const std::vector<TextLine>& lines, std::vector<TextLine>& shown) {
    RESETVIEW();
    SETV(window);
    for (std::size_t i = 0; i < std::max(lines.size(), shown.size()); ++i) {
        const bool was = i < shown.size();
        if (i < lines.size() && was && lines[i] == shown[i]) continue;
        if (was) wipe_row(window, wipe_x, shown[i].y);
        if (i >= lines.size()) continue;
        SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
        SETCOLOR(lines[i].colour);
        OUTTEXTXY(lines[i].x, lines[i].y, lines[i].text);
    }
    shown = lines;
}

}  // namespace gfx

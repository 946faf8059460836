#pragma once

#include <cstdint>
#include <vector>

#include "draw/framebuffer.h"
#include "exploration/curve.h"

namespace gfx {

// The persistence of a screen's traces within a rectangle: each trace fades with a half-life
// (or never, for an infinite persistence), painted in a ramp of the program's colours, light
// cyan, cyan, blue, dark grey, until it is gone, as a phosphor fades.
class Afterglow {
public:
    // Over `area` of the screen; nothing glows at first.
    explicit Afterglow(const Rect& area);

    // Draws the polygon of `points` about (cx, cy) of the screen (not `closed`: the line through
    // them) in `colour` into `fb`, and traces it at full light from now on. It must lie within
    // the area.
    void draw_and_add(const std::vector<CurvePoint>& points, int cx, int cy, std::uint8_t colour, Framebuffer& fb,
                      bool closed = true);
    // Nothing glows any more.
    void clear();
    bool glowing() const { return !lit_.empty(); }
    // Lets `seconds` pass with half-life `half_life_s` (negative: for ever, nothing fades), and
    // paints what glows into `fb`: with `whole`, every pixel of the part that glows, the dark ones
    // black; else only what changed since the paint before, the screen kept as it was: the whole
    // part when the light faded by a step (a sixteenth of the half-life at least, so that a slow
    // fade costs a pass now and then, not at every frame), else the last trace alone, which a new
    // one then covers.
    void paint(double seconds, double half_life_s, bool whole, Framebuffer& fb);

private:
    Rect area_;
    // The light of each pixel of the screen, row by row as the screen's (only the area's are
    // used): 0 dark, full light 0xFFFF.
    std::vector<std::uint16_t> light_;
    // The part of the area that holds any light.
    Rect lit_;
    // The time passed and not yet faded, and the last trace's pixels.
    double unfaded_s_ = 0;
    std::vector<long long> last_trace_;
};

}  // namespace gfx

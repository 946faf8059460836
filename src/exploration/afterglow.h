#pragma once

#include <cstdint>
#include <memory>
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

    // Lets `seconds` pass with half-life `half_life_s` (negative: for ever, nothing fades).
    void fade(double seconds, double half_life_s);
    // The polygon of `points` about (cx, cy) of the screen, traced at full light from now on.
    void add(const std::vector<CurvePoint>& points, int cx, int cy);
    // Nothing glows any more.
    void clear();
    bool glowing() const { return !lit_.empty(); }
    // Paints the glowing pixels into `fb`, over what is there.
    void paint(Framebuffer& fb) const;

private:
    Rect area_;
    // The light of each pixel of the area, row by row: 0 dark, kFull just traced.
    std::vector<std::uint16_t> light_;
    // The part of the area that holds any light.
    Rect lit_;
    // Where a new trace is drawn, to be read into the light.
    std::unique_ptr<Framebuffer> tracing_ = std::make_unique<Framebuffer>();
};

}  // namespace gfx

/*
 * Turns the record of the drawing into one page of vector paths and circles, checked against the
 * pixels now on the screen. screen_picture walks the items in their order and hands each to the
 * Builder's add for its type. Lines, circles and texts are first drawn into a private framebuffer
 * and kept only if enough of those pixels still show; figures and curves skip that test. Lines are
 * cut to their clip by arithmetic, while the other items carry a clip box only where they pass it.
 */
#include "screen_picture/screen_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "curves/figure.h"
#include "draw/palette.h"
#include "draw/raster.h"
#include "figure/dislissa.h"
#include "surface/state.h"

namespace {

using gfx::Rect;

// A pass this far from the one before, in either direction, is not joined to it: the plotter
// sets one pixel a pass, and a gap of more than two pixels shows as dots on the screen.
constexpr double kJoinPx = 3;
// Offsets beyond this many pixels are far off the screen whatever the clip; keeping them finite
// keeps the files' numbers short.
constexpr double kFarPx = 1e5;
// A curve of a screen of ours keeps this close to its formula between its points.
constexpr double kCurveChordPx = 0.01;

// Holds the screen by reference, so fb must outlive it. shows() relies on a probe that is 0
// wherever the current item has not drawn.
class Builder {
public:
    Builder(const gfx::Framebuffer& fb, PictureColours colours) : fb_(fb), colours_(colours) {}

    vec::Page page() const {
        vec::Page p;
        p.background = colours_ == PictureColours::kPaper ? vec::Colour{255, 255, 255} : vec::Colour{0, 0, 0};
        return p;
    }

    void add(const gfx::RecordedLine& l, vec::Page& page) {
        // The probe is drawn in 1, not in the line's own colour, so that the pixels of a line of
        // colour 0 are still told from the empty ones.
        if (!shows(
                l.colour, box(l.x1, l.y1, l.x2, l.y2, l.clip),
                [&](gfx::Canvas& c) { gfx::draw_line(c, l.x1, l.y1, l.x2, l.y2, 1); }, l.clip))
            return;
        const std::optional<std::pair<vec::Point, vec::Point>> part =
            clipped(centre(l.x1, l.y1), centre(l.x2, l.y2), l.clip);
        if (part) page.items.emplace_back(vec::Path{stroke(l.colour), {{part->first, part->second}}, std::nullopt});
    }

    void add(const gfx::RecordedCircle& c, vec::Page& page) {
        const Rect area = box(c.x - c.radius, c.y - c.radius, c.x + c.radius, c.y + c.radius, c.clip);
        if (!shows(
                c.colour, area, [&](gfx::Canvas& canvas) { gfx::draw_circle(canvas, c.x, c.y, c.radius, 1); }, c.clip))
            return;
        // Equality needs no clip box: x = 100 with radius 50 has its centre at 100.5, and with
        // half the stroke spans 50 to 151, just the pixels 50 to 150.
        const bool within = c.x - c.radius >= c.clip.x1 && c.x + c.radius <= c.clip.x2 && c.y - c.radius >= c.clip.y1 &&
                            c.y + c.radius <= c.clip.y2;
        page.items.emplace_back(vec::Circle{stroke(c.colour), centre(c.x, c.y), static_cast<double>(c.radius),
                                            within ? std::nullopt : std::optional(clip_box(c.clip))});
    }

    void add(const gfx::RecordedText& t, vec::Page& page) {
        const gfx::HersheyFont& font = gfx::surface_state().fonts.get(t.font);
        // The segments serve only to find the text's pixels; the page takes the unrounded
        // text_strokes below.
        std::vector<gfx::Segment> segments;
        gfx::text_segments(font, t.size, t.text, segments);
        const auto draw = [&](gfx::Canvas& c) {
            for (const gfx::Segment& g : segments) gfx::draw_line(c, t.x + g.x1, t.y + g.y1, t.x + g.x2, t.y + g.y2, 1);
        };
        if (!shows(t.colour, t.box, draw, t.clip)) return;
        std::vector<std::vector<gfx::TextPoint>> strokes;
        gfx::text_strokes(font, t.size, t.text, strokes);
        vec::Path path{stroke(t.colour), {}, std::nullopt};
        bool within = true;
        for (const std::vector<gfx::TextPoint>& s : strokes) {
            std::vector<vec::Point>& line = path.lines.emplace_back();
            for (const gfx::TextPoint& p : s) {
                line.push_back({static_cast<double>(t.x) + p.x + 0.5, static_cast<double>(t.y) + p.y + 0.5});
                within = within && inside(line.back(), t.clip);
            }
        }
        if (!within) path.clip = clip_box(t.clip);
        page.items.emplace_back(std::move(path));
    }

    void add(const gfx::RecordedFigure& f, vec::Page& page) {
        if (f.drawn == 0) return;
        const SISTEMA oscillations{
            {f.figure.horizontal.amplitude, f.figure.horizontal.phase, f.figure.horizontal.omega},
            {f.figure.vertical.amplitude, f.figure.vertical.phase, f.figure.vertical.omega}};
        vec::Path path{stroke(f.plot.colour), {}, std::nullopt};
        bool within = true;
        // T is advanced pass by pass in single precision, so each point carries the rounding of
        // the steps before it. Computing T as pass times step would give slightly different
        // points.
        SINGLE T = 0;
        std::optional<vec::Point> last;
        for (long long pass = 0; pass < f.drawn; ++pass) {
            const ExactOffsets exact = exact_offsets(oscillations, f.plot.scale, T);
            // The vertical offset is subtracted because y grows downwards on the screen.
            const vec::Point p{f.plot.centre_x + near(exact.x) + 0.5, f.plot.centre_y - near(exact.y) + 0.5};
            // Passes at x = 100 and 103 are joined, at 100 and 103.5 they are not. The first pass
            // has no last and so opens a line too, which the back() below needs.
            if (!last || std::fabs(p.x - last->x) > kJoinPx || std::fabs(p.y - last->y) > kJoinPx)
                path.lines.emplace_back();
            path.lines.back().push_back(p);
            within = within && inside(p, f.clip);
            last = p;
            advance_time(T, std::numeric_limits<SINGLE>::infinity());
        }
        if (!within) path.clip = clip_box(f.clip);
        page.items.emplace_back(std::move(path));
    }

    void add(const gfx::RecordedCurve& c, vec::Page& page) {
        // The curve is sampled before scaling, so the tolerance is divided by the larger
        // amplitude: at 200 pixels it is 0.00005, which scales back to 0.01 pixel. The floor of 1
        // avoids a division by zero when both amplitudes are 0.
        const double reach = std::max({std::fabs(c.a1_px), std::fabs(c.a2_px), 1.0});
        vec::Path path{stroke(c.colour), {{}}, std::nullopt};
        bool within = true;
        for (const curves::Point& p : curves::sampled({c.omega1, c.omega2, c.phase}, kCurveChordPx / reach)) {
            path.lines[0].push_back({static_cast<double>(c.centre_x) + c.a1_px * p.x + 0.5,
                                     static_cast<double>(c.centre_y) - c.a2_px * p.y + 0.5});
            within = within && inside(path.lines[0].back(), c.clip);
        }
        if (!within) path.clip = clip_box(c.clip);
        page.items.emplace_back(std::move(path));
    }

private:
    // NaN is caught first, since std::clamp is not defined for it; an infinite offset becomes
    // 100000 with its sign.
    static double near(double v) { return std::isnan(v) ? 0 : std::clamp(v, -kFarPx, kFarPx); }

    static vec::Point centre(long long x, long long y) {
        return {static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5};
    }

    // In page units the pixels x1 to x2 cover x1 to x2 + 1, so 0 to 639 spans 0 to 640. As the
    // clip is a rectangle, segments between points inside it stay inside as well.
    static bool inside(vec::Point p, const Rect& clip) {
        return p.x >= clip.x1 && p.x <= clip.x2 + 1.0 && p.y >= clip.y1 && p.y <= clip.y2 + 1.0;
    }

    static vec::Box clip_box(const Rect& clip) {
        return {static_cast<double>(clip.x1), static_cast<double>(clip.y1), static_cast<double>(clip.x2 - clip.x1 + 1),
                static_cast<double>(clip.y2 - clip.y1 + 1)};
    }

    // The screen pixels an item can set.
    static Rect box(long long x1, long long y1, long long x2, long long y2, const Rect& clip) {
        // The ends may come in either order. An item wholly beyond the clip gives an inverted
        // rectangle: 700 to 800 against a clip ending at 639 gives x1 = 700 and x2 = 639.
        const Rect r{static_cast<int>(std::max<long long>(std::min(x1, x2), clip.x1)),
                     static_cast<int>(std::max<long long>(std::min(y1, y2), clip.y1)),
                     static_cast<int>(std::min<long long>(std::max(x1, x2), clip.x2)),
                     static_cast<int>(std::min<long long>(std::max(y1, y2), clip.y2))};
        return r;
    }

    // The part of the segment from a to b whose points lie within the clip's pixel centres, so
    // that its round ends reach the clip's edge and no farther.
    static std::optional<std::pair<vec::Point, vec::Point>> clipped(vec::Point a, vec::Point b, const Rect& clip) {
        // t runs from 0 at a to 1 at b, and each axis narrows the stretch t0 to t1 that is kept.
        // From x = 0.5 to 100.5 with a clip of 10 to 59, t0 = 0.1 and t1 = 0.59, so the part runs
        // from 10.5 to 59.5.
        double t0 = 0;
        double t1 = 1;
        const double d[2] = {b.x - a.x, b.y - a.y};
        const double from[2] = {a.x, a.y};
        const double lo[2] = {clip.x1 + 0.5, clip.y1 + 0.5};
        const double hi[2] = {clip.x2 + 0.5, clip.y2 + 0.5};
        for (int axis = 0; axis < 2; ++axis) {
            // With no extent along this axis there is nothing to divide by: the line is within the
            // bounds all along or not at all.
            if (d[axis] == 0) {
                if (from[axis] < lo[axis] || from[axis] > hi[axis]) return std::nullopt;
                continue;
            }
            double enter = (lo[axis] - from[axis]) / d[axis];
            double leave = (hi[axis] - from[axis]) / d[axis];
            // A line running left or up meets the high bound first.
            if (enter > leave) std::swap(enter, leave);
            t0 = std::max(t0, enter);
            t1 = std::min(t1, leave);
        }
        if (t0 > t1) return std::nullopt;
        return std::pair{vec::Point{a.x + t0 * d[0], a.y + t0 * d[1]}, vec::Point{a.x + t1 * d[0], a.y + t1 * d[1]}};
    }

    vec::Stroke stroke(std::uint8_t colour) const {
        const gfx::Rgb& rgb = gfx::kPalette[colour & 0x0F];
        return {colours_ == PictureColours::kPaper ? vec::Colour{0, 0, 0} : vec::Colour{rgb.r, rgb.g, rgb.b}, 1.0};
    }

    // Whether at least half of the pixels that `draw` sets show `colour` on the screen.
    template <typename Draw>
    bool shows(std::uint8_t colour, Rect area, Draw draw, const Rect& clip) {
        // A clip may reach past the screen, but the loops below must read only pixels that exist.
        area = Rect{std::max(area.x1, 0), std::max(area.y1, 0), std::min(area.x2, gfx::kWidthPx - 1),
                    std::min(area.y2, gfx::kHeightPx - 1)};
        if (area.empty()) return false;
        gfx::Canvas canvas{*probe_, 0, 0, clip};
        draw(canvas);
        long long set = 0;
        long long showing = 0;
        for (int y = area.y1; y <= area.y2; ++y) {
            for (int x = area.x1; x <= area.x2; ++x) {
                if (probe_->at(x, y) == 0) continue;
                ++set;
                showing += fb_.at(x, y) == colour;
            }
        }
        // Only the area is wiped, so it must cover every pixel that draw can set; one left over
        // would be counted for a later item.
        probe_->fill(area, 0);
        // Of 7 pixels set, 4 must still show the colour, as 2 * 3 is less than 7. An item that set
        // none is dropped.
        return set > 0 && 2 * showing >= set;
    }

    const gfx::Framebuffer& fb_;
    PictureColours colours_;
    // Where each item's pixels are found: drawn into it, counted, and wiped again.
    std::unique_ptr<gfx::Framebuffer> probe_ = std::make_unique<gfx::Framebuffer>();
};

// drawn is left out on purpose: the caller compares it by size, not for equality.
bool same_placement(const gfx::RecordedFigure& a, const gfx::RecordedFigure& b) {
    const auto same = [](const sound::Oscillation& x, const sound::Oscillation& y) {
        return x.amplitude == y.amplitude && x.phase == y.phase && x.omega == y.omega;
    };
    return same(a.figure.horizontal, b.figure.horizontal) && same(a.figure.vertical, b.figure.vertical) &&
           a.plot.centre_x == b.plot.centre_x && a.plot.centre_y == b.plot.centre_y && a.plot.scale == b.plot.scale &&
           a.plot.colour == b.plot.colour && a.clip == b.clip;
}

}  // namespace

vec::Document screen_picture(const gfx::Framebuffer& fb, const gfx::SceneRecord* record, PictureColours colours) {
    vec::Document document{gfx::kWidthPx, gfx::kHeightPx, vec::Unit::kPixel, "Curvisca", {}};
    Builder builder(fb, colours);
    vec::Page page = builder.page();
    if (record != nullptr) {
        const std::vector<gfx::RecordedItem>& items = record->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A figure drawn again over itself, as far or farther, is drawn once.
            if (const auto* f = std::get_if<gfx::RecordedFigure>(&items[i])) {
                // Of three equal placements drawn for 500, 1000 and 1000 passes only the last is
                // kept, at its own place in the order. A shorter one after a longer one removes
                // nothing, and both are added.
                const bool again =
                    std::any_of(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end(),
                                [&](const gfx::RecordedItem& later) {
                                    const auto* g = std::get_if<gfx::RecordedFigure>(&later);
                                    return g != nullptr && same_placement(*f, *g) && g->drawn >= f->drawn;
                                });
                if (again) continue;
            }
            // A new kind of recorded item needs an add of its own, or this does not compile.
            std::visit([&](const auto& item) { builder.add(item, page); }, items[i]);
        }
    }
    document.pages.push_back(std::move(page));
    return document;
}

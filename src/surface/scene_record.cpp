/*
 * Keeps the drawing calls that still matter for the present screen as one list, oldest first. A
 * new line, circle, text or curve goes to the back after the earlier items it replaces are taken
 * out, and a wipe removes the items whose box lies inside the wiped area. Figure passes and black
 * circles search from the back, so they reach the latest match. The record itself lives in the
 * surface state, where keep_scene_record makes or drops it.
 */
#include "surface/scene_record.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "surface/state.h"

namespace gfx {

namespace {

// An empty box counts as not inside, so an item with no pixel within its clip outlives a wipe.
bool inside(const Rect& box, const Rect& area) {
    return !box.empty() && box.x1 >= area.x1 && box.x2 <= area.x2 && box.y1 >= area.y1 && box.y2 <= area.y2;
}

// The low edge may land one past the clip and the high edge one before it, so that a shape wholly
// outside comes out empty: x from 700 to 800 in a clip of 0 to 639 gives 640 to 639. Clamping
// first also makes the casts to int fit.
Rect bounds(long long x1, long long y1, long long x2, long long y2, const Rect& clip) {
    const Rect r{static_cast<int>(std::clamp<long long>(std::min(x1, x2), clip.x1, clip.x2 + 1LL)),
                 static_cast<int>(std::clamp<long long>(std::min(y1, y2), clip.y1, clip.y2 + 1LL)),
                 static_cast<int>(std::clamp<long long>(std::max(x1, x2), clip.x1 - 1LL, clip.x2)),
                 static_cast<int>(std::clamp<long long>(std::max(y1, y2), clip.y1 - 1LL, clip.y2))};
    return r;
}

// The pixels an item can have set: within its clip, and for a figure within its reach.
Rect box_of(const RecordedItem& item) {
    struct {
        Rect operator()(const RecordedLine& l) const { return bounds(l.x1, l.y1, l.x2, l.y2, l.clip); }
        Rect operator()(const RecordedCircle& c) const {
            return bounds(c.x - c.radius, c.y - c.radius, c.x + c.radius, c.y + c.radius, c.clip);
        }
        Rect operator()(const RecordedText& t) const { return t.box; }
        Rect operator()(const RecordedFigure& f) const {
            // One pixel more than the scaled amplitude, as a margin: amplitude 100 at scale 1.5
            // reaches 151 pixels from the centre.
            const double reach_x = std::fabs(static_cast<double>(f.figure.horizontal.amplitude) * f.plot.scale) + 1;
            const double reach_y = std::fabs(static_cast<double>(f.figure.vertical.amplitude) * f.plot.scale) + 1;
            // Negated so that a NaN, which fails both comparisons, also takes the whole clip;
            // neither it nor a huge reach may get to the casts below.
            if (!(reach_x < 1e9 && reach_y < 1e9)) return f.clip;
            const auto x = static_cast<long long>(reach_x);
            const auto y = static_cast<long long>(reach_y);
            return bounds(f.plot.centre_x - x, f.plot.centre_y - y, f.plot.centre_x + x, f.plot.centre_y + y, f.clip);
        }
        Rect operator()(const RecordedCurve& c) const {
            const auto x = static_cast<long long>(std::fabs(c.a1_px) + 1);
            const auto y = static_cast<long long>(std::fabs(c.a2_px) + 1);
            return bounds(c.centre_x - x, c.centre_y - y, c.centre_x + x, c.centre_y + y, c.clip);
        }
    } box;
    return std::visit(box, item);
}

// Taking out the equal item before the new one is appended moves a repeated call to the back,
// where its latest drawing belongs, and keeps repeats from growing the list.
template <typename T>
void erase_equal(std::vector<RecordedItem>& items, const T& item) {
    std::erase_if(items, [&](const RecordedItem& other) {
        const T* same = std::get_if<T>(&other);
        return same != nullptr && *same == item;
    });
}

}  // namespace

SceneRecord::SceneRecord() = default;
SceneRecord::~SceneRecord() = default;

void SceneRecord::clear() { items_.clear(); }

std::unique_ptr<SceneRecord> SceneRecord::copy() const { return std::make_unique<SceneRecord>(*this); }

void SceneRecord::line(const RecordedLine& line) {
    if (line.colour == 0) return;
    erase_equal(items_, line);
    items_.emplace_back(line);
}

void SceneRecord::circle(const RecordedCircle& circle) {
    if (circle.colour == 0) {
        // The plotter's marker of the pass before, taken away: the latest circle of that place.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            const auto* c = std::get_if<RecordedCircle>(&*it);
            if (c != nullptr && c->x == circle.x && c->y == circle.y && c->radius == circle.radius) {
                // A reverse iterator's base() is the element after the one it refers to, so the
                // base of the next one is this circle.
                items_.erase(std::next(it).base());
                return;
            }
        }
        return;
    }
    erase_equal(items_, circle);
    items_.emplace_back(circle);
}

void SceneRecord::text(RecordedText text) {
    if (text.colour == 0) return;
    // A text drawn at the place of an earlier one in its style, that starts with it or is it,
    // is that text typed on.
    std::erase_if(items_, [&](const RecordedItem& other) {
        // Typing at one place gives "A", "AB", "ABC", each taking out the one before. The other
        // way round nothing goes: "A" drawn after "AB" is kept beside it.
        const auto* t = std::get_if<RecordedText>(&other);
        return t != nullptr && t->x == text.x && t->y == text.y && t->font == text.font && t->size == text.size &&
               t->colour == text.colour && t->clip == text.clip && text.text.starts_with(t->text);
    });
    items_.emplace_back(std::move(text));
}

void SceneRecord::wipe(const Rect& area) {
    std::erase_if(items_, [&](const RecordedItem& item) { return inside(box_of(item), area); });
}

// Earlier figures stay in the list until a wipe covers them or the record is cleared.
void SceneRecord::figure_begin(const RecordedFigure& figure) { items_.emplace_back(figure); }

void SceneRecord::figure_pass() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (auto* f = std::get_if<RecordedFigure>(&*it)) {
            // The announced number is approximate, so the count stops there even if more passes
            // follow.
            if (f->drawn < f->passes) ++f->drawn;
            return;
        }
    }
}

void SceneRecord::curve(const RecordedCurve& curve) {
    // A screen of ours shows one figure at a place: drawn again, a drifting one too, it takes the
    // place of the one before, whose pixels only glow on.
    std::erase_if(items_, [&](const RecordedItem& other) {
        // Phase, amplitudes, frequencies and colour are left out of the match, since they may
        // differ between two drawings of one place.
        const auto* c = std::get_if<RecordedCurve>(&other);
        return c != nullptr && c->centre_x == curve.centre_x && c->centre_y == curve.centre_y && c->clip == curve.clip;
    });
    items_.emplace_back(curve);
}

void keep_scene_record(bool keep) {
    std::unique_ptr<SceneRecord>& record = surface_state().scene;
    // Stopping discards the items; asking again while a record is kept leaves them as they are.
    if (!keep) {
        record.reset();
    } else if (record == nullptr) {
        record = std::make_unique<SceneRecord>();
    }
}

// Not to be held for long: stopping the record or restoring a snapshot destroys the object it
// points to.
SceneRecord* scene_record() { return surface_state().scene.get(); }

}  // namespace gfx

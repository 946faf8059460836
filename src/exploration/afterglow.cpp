#include "exploration/afterglow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "draw/palette.h"
#include "draw/raster.h"

namespace gfx {

namespace {

constexpr std::uint16_t kFull = 0xFFFF;
// Below a sixteenth of full light a trace is gone.
constexpr int kLevelShift = 12;
// The colour of each sixteenth of light: light cyan from three quarters, then cyan, blue and dark
// grey, each over about half the light of the one before.
constexpr std::array<std::uint8_t, 16> kRamp{kBlack,     kDarkGrey,  kDarkGrey,  kBlue,     kBlue, kBlue,
                                             kCyan,      kCyan,      kCyan,      kCyan,     kCyan, kCyan,
                                             kLightCyan, kLightCyan, kLightCyan, kLightCyan};

Rect joined(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

Rect within(const Rect& r, const Rect& area) {
    return {std::max(r.x1, area.x1), std::max(r.y1, area.y1), std::min(r.x2, area.x2), std::min(r.y2, area.y2)};
}

}  // namespace

Afterglow::Afterglow(const Rect& area)
    : area_(area), light_(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()), 0) {}

void Afterglow::clear() {
    std::fill(light_.begin(), light_.end(), 0);
    lit_ = {};
}

void Afterglow::fade(double seconds, double half_life_s) {
    if (lit_.empty() || half_life_s < 0 || seconds <= 0) return;
    const auto factor = static_cast<std::uint32_t>(std::lround(std::exp2(-seconds / half_life_s) * 65536));
    bool any = false;
    for (int y = lit_.y1; y <= lit_.y2; ++y) {
        std::uint16_t* row = &light_[static_cast<std::size_t>(y - area_.y1) * area_.width() + (lit_.x1 - area_.x1)];
        for (int i = 0; i < lit_.width(); ++i) {
            const std::uint32_t faded = (row[i] * factor) >> 16;
            row[i] = static_cast<std::uint16_t>(faded >> kLevelShift == 0 ? 0 : faded);
            any |= row[i] != 0;
        }
    }
    if (!any) lit_ = {};
}

void Afterglow::add(const std::vector<CurvePoint>& points, int cx, int cy) {
    if (points.empty()) return;
    Rect box{cx + points[0].x, cy - points[0].y, cx + points[0].x, cy - points[0].y};
    for (const CurvePoint& p : points) {
        box = joined(box, Rect{cx + p.x, cy - p.y, cx + p.x, cy - p.y});
    }
    box = within(box, area_);
    if (box.empty()) return;
    tracing_->fill(box, kBlack);
    Canvas canvas{*tracing_, 0, 0, area_};
    Curve::draw(canvas, cx, cy, points, kWhite);
    for (int y = box.y1; y <= box.y2; ++y) {
        const std::uint8_t* traced = tracing_->data() + static_cast<std::size_t>(y) * kWidthPx + box.x1;
        std::uint16_t* row = &light_[static_cast<std::size_t>(y - area_.y1) * area_.width() + (box.x1 - area_.x1)];
        for (int i = 0; i < box.width(); ++i) {
            if (traced[i] != kBlack) row[i] = kFull;
        }
    }
    lit_ = joined(lit_, box);
}

void Afterglow::paint(Framebuffer& fb) const {
    if (lit_.empty()) return;
    std::uint8_t* pixels = fb.pixels_for_write();
    for (int y = lit_.y1; y <= lit_.y2; ++y) {
        const std::uint16_t* row =
            &light_[static_cast<std::size_t>(y - area_.y1) * area_.width() + (lit_.x1 - area_.x1)];
        std::uint8_t* out = pixels + static_cast<std::size_t>(y) * kWidthPx + lit_.x1;
        for (int i = 0; i < lit_.width(); ++i) {
            const std::uint8_t colour = kRamp[row[i] >> kLevelShift];
            if (colour != kBlack) out[i] = colour;
        }
    }
}

}  // namespace gfx

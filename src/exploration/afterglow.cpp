#include "exploration/afterglow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "draw/palette.h"

namespace gfx {

namespace {

constexpr std::uint16_t kFull = 0xFFFF;
// Below a sixteenth of full light a trace is gone.
constexpr std::uint16_t kGone = 0x1000;

// A light's colour: light cyan from three quarters, then cyan, blue and dark grey, each over about
// half the light of the one before, black once gone. A sum of comparisons rather than branches or
// a table, so that a run of pixels is coloured at once in vector instructions.
std::uint8_t colour_of(std::uint16_t light) {
    static_assert(kBlack == 0 && kDarkGrey == 8 && kBlue == 1 && kCyan == 3 && kLightCyan == 11);
    return static_cast<std::uint8_t>(8 * (light >= kGone) - 7 * (light >= 0x3000) + 2 * (light >= 0x6000) +
                                     8 * (light >= 0xC000));
}

// The light kept of `light` with `left` sixty-five thousandths of it left; gone below a sixteenth,
// so that a trace ends rather than lingering at the last level.
std::uint16_t faded(std::uint16_t light, std::uint16_t left) {
    const auto kept = static_cast<std::uint16_t>((std::uint32_t{light} * left) >> 16);
    return static_cast<std::uint16_t>(kept * (kept >= kGone));
}

// Fades (with Fades) and colours `width` pixels of light into `out`, ORing what is left into `any`.
// Whole blocks by a loop of fixed length over copies of their own, which the compiler makes
// vector instructions of.
template <bool Fades>
void fade_row(std::uint16_t* row, std::uint8_t* out, int width, std::uint16_t left, std::uint16_t& any) {
    constexpr int kBlock = 16;
    int i = 0;
    for (; i + kBlock <= width; i += kBlock) {
        std::array<std::uint16_t, kBlock> lights;
        std::array<std::uint8_t, kBlock> colours;
        std::memcpy(lights.data(), row + i, sizeof lights);
        for (std::size_t k = 0; k < kBlock; ++k) {
            if constexpr (Fades) lights[k] = faded(lights[k], left);
            colours[k] = colour_of(lights[k]);
            any |= lights[k];
        }
        if constexpr (Fades) std::memcpy(row + i, lights.data(), sizeof lights);
        std::memcpy(out + i, colours.data(), sizeof colours);
    }
    for (; i < width; ++i) {
        if constexpr (Fades) row[i] = faded(row[i], left);
        out[i] = colour_of(row[i]);
        any |= row[i];
    }
}

Rect joined(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

}  // namespace

Afterglow::Afterglow(const Rect& area) : area_(area), light_(static_cast<std::size_t>(kWidthPx) * kHeightPx, 0) {}

void Afterglow::clear() {
    std::fill(light_.begin(), light_.end(), 0);
    lit_ = {};
    unfaded_s_ = 0;
    last_trace_.clear();
}

void Afterglow::draw_and_add(const std::vector<CurvePoint>& points, int cx, int cy, std::uint8_t colour,
                             Framebuffer& fb, bool closed) {
    if (points.empty()) return;
    std::uint8_t* pixels = fb.pixels_for_write();
    last_trace_.clear();
    // The light is laid out as the screen, so that one index serves both.
    for_each_pixel(
        points, static_cast<long long>(cy) * kWidthPx + cx, kWidthPx,
        [&](long long i) {
            pixels[i] = colour;
            light_[static_cast<std::size_t>(i)] = kFull;
            last_trace_.push_back(i);
        },
        closed);
    lit_ = joined(lit_, Curve::box(cx, cy, points));
}

void Afterglow::paint(double seconds, double half_life_s, bool whole, Framebuffer& fb) {
    if (lit_.empty()) return;
    if (half_life_s >= 0 && seconds > 0) unfaded_s_ += seconds;
    const bool fades = half_life_s > 0 && unfaded_s_ >= half_life_s / 16;
    if (!whole && !fades) {
        std::uint8_t* pixels = fb.pixels_for_write();
        for (const long long i : last_trace_) pixels[i] = colour_of(light_[static_cast<std::size_t>(i)]);
        return;
    }
    seconds = std::exchange(unfaded_s_, 0.0);
    // The light's share that is left, in sixty-five thousandths.
    const auto left = static_cast<std::uint16_t>(
        fades ? std::min(0xFFFFL, std::lround(std::exp2(-seconds / std::max(half_life_s, 1e-9)) * 65536)) : 0xFFFF);
    std::uint8_t* pixels = fb.pixels_for_write();
    std::uint16_t any = 0;
    for (int y = lit_.y1; y <= lit_.y2; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(lit_.x1);
        std::uint16_t* row = &light_[start];
        std::uint8_t* out = pixels + start;
        if (fades) {
            fade_row<true>(row, out, lit_.width(), left, any);
        } else {
            fade_row<false>(row, out, lit_.width(), left, any);
        }
    }
    if (any == 0) lit_ = {};
}

}  // namespace gfx

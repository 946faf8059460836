#pragma once

#include <array>
#include <cstdint>

namespace gfx {

constexpr int kWidthPx = 640;
constexpr int kHeightPx = 480;

// Integer rectangle with both corners included: screen pixels, window pixels, any grid's. The one
// rectangle of every layer, so that its size is counted in one place.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;

    // The rectangle of `width` x `height` pixels from (x, y); empty when either is 0 or less.
    static constexpr Rect sized(int x, int y, int width, int height) { return {x, y, x + width - 1, y + height - 1}; }

    bool empty() const { return x2 < x1 || y2 < y1; }
    int width() const { return empty() ? 0 : x2 - x1 + 1; }
    int height() const { return empty() ? 0 : y2 - y1 + 1; }
    bool contains(long long x, long long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool operator==(const Rect&) const = default;
};

constexpr Rect kScreenRect{0, 0, kWidthPx - 1, kHeightPx - 1};

// The screen: 640 x 480 colour indices 0-15. Every write outside the screen is dropped;
// `dirty` tells the window device that the picture changed since it was last shown.
class Framebuffer {
public:
    // All black: with static storage, as the surface's screen is, that costs nothing at start.
    constexpr Framebuffer() = default;

    // Makes every pixel black; free when none has been written since the screen was last black.
    void clear() {
        if (!blank_) pixels_.fill(0);
        blank_ = true;
        dirty_ = true;
    }
    std::uint8_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(x)];
    }
    void set(long long x, long long y, std::uint8_t colour) {
        if (!kScreenRect.contains(x, y)) return;
        pixels_[static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(x)] = colour & 0x0F;
        dirty_ = true;
        blank_ = false;
    }
    void fill(const Rect& r, std::uint8_t colour);
    // For writers that keep within the screen themselves: the first pixel, with the picture marked changed.
    std::uint8_t* pixels_for_write() {
        dirty_ = true;
        blank_ = false;
        return pixels_.data();
    }

    const std::uint8_t* data() const { return pixels_.data(); }
    bool dirty() const { return dirty_; }
    void mark_shown() { dirty_ = false; }

private:
    std::array<std::uint8_t, static_cast<std::size_t>(kWidthPx) * kHeightPx> pixels_{};
    bool dirty_ = true;
    bool blank_ = true;
};

}  // namespace gfx

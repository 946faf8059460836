#include "draw/raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace gfx {

namespace {

__extension__ typedef __int128 Wide;

// Calls f(dx, dy) once for each point of the midpoint circle of the radius around (0, 0).
template <typename F>
constexpr void for_each_circle_point(int radius, F f) {
    long long x = radius;
    long long y = 0;
    long long err = 1 - radius;
    while (x >= y) {
        f(x, y);
        f(-y, x);
        f(-x, -y);
        f(y, -x);
        // On the axes (y == 0) and the diagonals (x == y) the other four points are these again.
        if (y != 0 && x != y) {
            f(y, x);
            f(-x, y);
            f(-y, -x);
            f(x, -y);
        }
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

constexpr std::size_t circle_point_count(int radius) {
    std::size_t count = 0;
    for_each_circle_point(radius, [&](long long, long long) { ++count; });
    return count;
}

// The points of the circle of radius R as offsets from its centre in the screen's rows.
template <int R>
constexpr std::array<int, circle_point_count(R)> circle_offsets() {
    std::array<int, circle_point_count(R)> offsets{};
    std::size_t k = 0;
    for_each_circle_point(R, [&](long long dx, long long dy) { offsets[k++] = static_cast<int>(dy * kWidthPx + dx); });
    return offsets;
}

template <int R, std::size_t... K>
void put_listed_circle(std::uint8_t* centre, std::uint8_t value, std::index_sequence<K...>) {
    static constexpr std::array<int, sizeof...(K)> kOffsets = circle_offsets<R>();
    ((centre[kOffsets[K]] = value), ...);
}

// Sets the points of the circle of radius R around `centre`, which lies far enough inside the
// screen: the points are listed at compile time and written one after the other, so that a
// marker costs its sixteen writes and little more.
template <int R>
void put_listed_circle(std::uint8_t* centre, std::uint8_t value) {
    put_listed_circle<R>(centre, value, std::make_index_sequence<circle_point_count(R)>{});
}

using PutCircle = void (*)(std::uint8_t*, std::uint8_t);

template <std::size_t... R>
constexpr std::array<PutCircle, sizeof...(R)> listed_circles(std::index_sequence<R...>) {
    return {&put_listed_circle<static_cast<int>(R)>...};
}

// The radii below this are listed: the plotter's markers' and a few more.
constexpr int kListedRadii = 8;
constexpr std::array<PutCircle, kListedRadii> kListedCircles = listed_circles(std::make_index_sequence<kListedRadii>{});

// A line in major (a) and minor (b) axis terms, clipped to the steps first..last of 0..n.
struct LineSteps {
    long long a1 = 0, b1 = 0;
    long long n = 0, db = 0;
    long long sa = 1, sb = 1;
    long long first = 0, last = -1;
    long long b_lo = 0, b_hi = -1;
    long long a_stride = 1, b_stride = 1;
};

// Below this many steps 2 n db + n fits 64 bits, since db <= n.
constexpr long long kNarrowLength = 1LL << 30;

// The minor step (2 i db + n) / (2 n), rounded down, is carried as a quotient and a remainder
// that grow by 2 db a pixel: one division a line instead of one a pixel. With db <= n and
// first <= n, Int needs room for 2 n db + n.
template <typename Int>
void run_line(const LineSteps& l, std::uint8_t* pixels, std::uint8_t value) {
    const Int db = static_cast<Int>(l.db);
    const Int two_n = 2 * static_cast<Int>(std::max(l.n, 1LL));
    const Int start = 2 * static_cast<Int>(l.first) * db + l.n;
    Int rest = start % two_n;
    // The minor coordinate and the pixel's index are carried from step to step; coordinates
    // stay within a few times 2^32, so the index cannot overflow even off the screen.
    long long b = l.b1 + l.sb * static_cast<long long>(start / two_n);
    long long index = (l.a1 + l.sa * l.first) * l.a_stride + b * l.b_stride;
    const long long a_step = l.sa * l.a_stride;
    const long long b_step = l.sb * l.b_stride;
    for (long long i = l.first; i <= l.last; ++i, index += a_step) {
        if (b >= l.b_lo && b <= l.b_hi) pixels[index] = value;
        rest += 2 * db;
        if (rest >= two_n) {
            rest -= two_n;
            b += l.sb;
            index += b_step;
        }
    }
}

// A line whose ends both lie in the clip rectangle, as nearly every stroke of a text does: every
// pixel lies in it too, so the steps of run_line from the first need neither clipping nor wide sums.
// Inline, for the loop over a text's strokes.
inline void run_inside(std::uint8_t* pixels, int x1, int y1, int x2, int y2, std::uint8_t value) {
    const long long from = static_cast<long long>(y1) * kWidthPx + x1;
    if (y1 == y2) {
        std::memset(pixels + from + std::min(x2 - x1, 0), value, static_cast<std::size_t>(std::abs(x2 - x1)) + 1);
        return;
    }
    pixels[from] = value;
    for_each_line_step(from, x2 - x1, y2 - y1, kWidthPx, [&](long long index) { pixels[index] = value; });
}

// A circle around (sx, sy) on the screen that the clip rectangle may cut: each point tested.
// Kept out of draw_circle, whose markers then need no registers saved.
[[gnu::noinline]] void draw_clipped_circle(Canvas& c, long long sx, long long sy, int radius, std::uint8_t colour) {
    const Rect& clip = c.clip;
    if (sx + radius < clip.x1 || sx - radius > clip.x2 || sy + radius < clip.y1 || sy - radius > clip.y2) return;
    for_each_circle_point(radius, [&](long long dx, long long dy) {
        if (clip.contains(sx + dx, sy + dy)) c.fb.set(sx + dx, sy + dy, colour);
    });
}

Rect within_screen(const Rect& r) {
    return Rect{std::max(r.x1, kScreenRect.x1), std::max(r.y1, kScreenRect.y1), std::min(r.x2, kScreenRect.x2),
                std::min(r.y2, kScreenRect.y2)};
}

}  // namespace

void draw_pixel(Canvas& c, long long x, long long y, std::uint8_t colour) {
    const long long sx = x + c.origin_x;
    const long long sy = y + c.origin_y;
    if (c.clip.contains(sx, sy)) c.fb.set(sx, sy, colour);
}

void draw_line(Canvas& c, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
    x1 += c.origin_x;
    x2 += c.origin_x;
    y1 += c.origin_y;
    y2 += c.origin_y;
    const Rect clip = within_screen(c.clip);
    if (clip.empty()) return;
    const auto value = static_cast<std::uint8_t>(colour & 0x0F);
    if (clip.contains(x1, y1) && clip.contains(x2, y2)) {
        run_inside(c.fb.pixels_for_write(), static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                   static_cast<int>(y2), value);
        return;
    }
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    // Name the axes a (major) and b (minor) so one loop serves both orientations.
    LineSteps line;
    line.a1 = x_major ? x1 : y1;
    line.b1 = x_major ? y1 : x1;
    const long long a2 = x_major ? x2 : y2;
    const long long b2 = x_major ? y2 : x2;
    const long long a_lo = x_major ? clip.x1 : clip.y1;
    const long long a_hi = x_major ? clip.x2 : clip.y2;
    line.b_lo = x_major ? clip.y1 : clip.x1;
    line.b_hi = x_major ? clip.y2 : clip.x2;
    line.n = std::llabs(a2 - line.a1);
    line.sa = a2 >= line.a1 ? 1 : -1;
    line.sb = b2 >= line.b1 ? 1 : -1;
    line.db = std::llabs(b2 - line.b1);
    line.a_stride = x_major ? 1 : kWidthPx;
    line.b_stride = x_major ? kWidthPx : 1;

    // Only the steps whose major coordinate lies inside the clip rectangle can set a pixel.
    line.first = std::max(line.sa > 0 ? a_lo - line.a1 : line.a1 - a_hi, 0LL);
    line.last = std::min(line.sa > 0 ? a_hi - line.a1 : line.a1 - a_lo, line.n);
    if (line.first > line.last) return;
    std::uint8_t* pixels = c.fb.pixels_for_write();
    // Every line on or near the screen fits the narrow sums; only far-away ends need 128 bits.
    if (line.n < kNarrowLength) {
        run_line<long long>(line, pixels, value);
    } else {
        run_line<Wide>(line, pixels, value);
    }
}

Rect draw_segments(Canvas& c, long long x, long long y, std::span<const Segment> segments, std::uint8_t colour) {
    if (segments.empty()) return {};
    // The least and greatest of each of the four coordinates, taken side by side (which the
    // compiler makes vector instructions of), then of both ends.
    std::array<int, 4> low{segments.front().x1, segments.front().y1, segments.front().x2, segments.front().y2};
    std::array<int, 4> high = low;
    for (const Segment& s : segments) {
        const std::array<int, 4> ends{s.x1, s.y1, s.x2, s.y2};
        for (std::size_t k = 0; k < ends.size(); ++k) {
            low[k] = std::min(low[k], ends[k]);
            high[k] = std::max(high[k], ends[k]);
        }
    }
    const int x1 = std::min(low[0], low[2]), y1 = std::min(low[1], low[3]);
    const int x2 = std::max(high[0], high[2]), y2 = std::max(high[1], high[3]);
    const long long sx = x + c.origin_x;
    const long long sy = y + c.origin_y;
    const Rect clip = within_screen(c.clip);
    // A text wholly inside the clip rectangle, as nearly every one is, has each of its strokes
    // stepped straight into the rows.
    if (clip.contains(sx + x1, sy + y1) && clip.contains(sx + x2, sy + y2)) {
        std::uint8_t* pixels = c.fb.pixels_for_write();
        const auto value = static_cast<std::uint8_t>(colour & 0x0F);
        for (const Segment& s : segments) {
            run_inside(pixels, static_cast<int>(sx + s.x1), static_cast<int>(sy + s.y1), static_cast<int>(sx + s.x2),
                       static_cast<int>(sy + s.y2), value);
        }
        return {static_cast<int>(sx + x1), static_cast<int>(sy + y1), static_cast<int>(sx + x2),
                static_cast<int>(sy + y2)};
    }
    for (const Segment& s : segments) draw_line(c, x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour);
    if (sx + x2 < c.clip.x1 || sx + x1 > c.clip.x2 || sy + y2 < c.clip.y1 || sy + y1 > c.clip.y2) return {};
    return {static_cast<int>(std::max<long long>(sx + x1, c.clip.x1)),
            static_cast<int>(std::max<long long>(sy + y1, c.clip.y1)),
            static_cast<int>(std::min<long long>(sx + x2, c.clip.x2)),
            static_cast<int>(std::min<long long>(sy + y2, c.clip.y2))};
}

void draw_circle(Canvas& c, long long cx, long long cy, int radius, std::uint8_t colour) {
    if (radius < 0) return;
    const long long sx = cx + c.origin_x;
    const long long sy = cy + c.origin_y;
    const Rect& clip = c.clip;
    // A circle wholly inside the clip rectangle, as the plotter's markers nearly always are, is
    // written straight into the rows with no test a pixel.
    if (sx - radius >= clip.x1 && sx + radius <= clip.x2 && sy - radius >= clip.y1 && sy + radius <= clip.y2) {
        std::uint8_t* centre = c.fb.pixels_for_write() + sy * kWidthPx + sx;
        const std::uint8_t value = colour & 0x0F;
        if (radius < kListedRadii) {
            kListedCircles[static_cast<std::size_t>(radius)](centre, value);
        } else {
            for_each_circle_point(radius, [&](long long dx, long long dy) { centre[dy * kWidthPx + dx] = value; });
        }
        return;
    }
    draw_clipped_circle(c, sx, sy, radius, colour);
}

}  // namespace gfx

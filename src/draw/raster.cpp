#include "draw/raster.h"

#include <algorithm>
#include <cstdlib>

namespace gfx {

namespace {

__extension__ typedef __int128 Wide;

// Calls f(dx, dy) once for each point of the midpoint circle of the radius around (0, 0).
template <typename F>
void for_each_circle_point(int radius, F f) {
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
    const auto value = static_cast<std::uint8_t>(colour & 0x0F);
    // Every line on or near the screen fits the narrow sums; only far-away ends need 128 bits.
    if (line.n < kNarrowLength) {
        run_line<long long>(line, pixels, value);
    } else {
        run_line<Wide>(line, pixels, value);
    }
}

void draw_circle(Canvas& c, long long cx, long long cy, int radius, std::uint8_t colour) {
    if (radius < 0) return;
    const long long sx = cx + c.origin_x;
    const long long sy = cy + c.origin_y;
    if (sx + radius < c.clip.x1 || sx - radius > c.clip.x2 || sy + radius < c.clip.y1 || sy - radius > c.clip.y2)
        return;
    // A circle wholly inside the clip rectangle, as the plotter's markers nearly always are, is
    // written straight into the rows with no test a pixel.
    const bool inside =
        sx - radius >= c.clip.x1 && sx + radius <= c.clip.x2 && sy - radius >= c.clip.y1 && sy + radius <= c.clip.y2;
    if (inside) {
        std::uint8_t* centre = c.fb.pixels_for_write() + sy * kWidthPx + sx;
        const std::uint8_t value = colour & 0x0F;
        for_each_circle_point(radius, [&](long long dx, long long dy) { centre[dy * kWidthPx + dx] = value; });
    } else {
        for_each_circle_point(radius, [&](long long dx, long long dy) {
            if (c.clip.contains(sx + dx, sy + dy)) c.fb.set(sx + dx, sy + dy, colour);
        });
    }
}

}  // namespace gfx

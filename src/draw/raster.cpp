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
    if (c.clip.empty()) return;
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    // Name the axes a (major) and b (minor) so one loop serves both orientations.
    const long long a1 = x_major ? x1 : y1;
    const long long a2 = x_major ? x2 : y2;
    const long long b1 = x_major ? y1 : x1;
    const long long b2 = x_major ? y2 : x2;
    const long long a_lo = x_major ? c.clip.x1 : c.clip.y1;
    const long long a_hi = x_major ? c.clip.x2 : c.clip.y2;
    const long long n = std::llabs(a2 - a1);
    const long long sa = a2 >= a1 ? 1 : -1;
    const long long sb = b2 >= b1 ? 1 : -1;
    const Wide db = static_cast<Wide>(std::llabs(b2 - b1));

    // Only the steps whose major coordinate lies inside the clip rectangle can set a pixel.
    long long first = sa > 0 ? a_lo - a1 : a1 - a_hi;
    long long last = sa > 0 ? a_hi - a1 : a1 - a_lo;
    first = std::max(first, 0LL);
    last = std::min(last, n);
    // The minor step (2 i db + n) / (2 n), rounded down, is carried as a quotient and a remainder
    // that grow by 2 db a pixel: one division a line instead of one a pixel. With db <= n and
    // first <= n whenever the loop runs, nothing here can overflow.
    const Wide two_n = 2 * static_cast<Wide>(std::max(n, 1LL));
    const Wide start = 2 * static_cast<Wide>(std::min(first, n)) * db + n;
    long long step = static_cast<long long>(start / two_n);
    Wide rest = start % two_n;
    for (long long i = first; i <= last; ++i) {
        const long long a = a1 + sa * i;
        const long long b = b1 + sb * step;
        const long long x = x_major ? a : b;
        const long long y = x_major ? b : a;
        if (c.clip.contains(x, y)) c.fb.set(x, y, colour);
        rest += 2 * db;
        if (rest >= two_n) {
            rest -= two_n;
            ++step;
        }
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

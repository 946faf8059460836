#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

#include "draw/framebuffer.h"

namespace gfx {

// Where primitives draw: coordinates are relative to `origin`, and only pixels inside `clip`
// (screen pixels, already intersected with the screen) are written.
struct Canvas {
    Framebuffer& fb;
    int origin_x = 0;
    int origin_y = 0;
    Rect clip = kScreenRect;
};

// Coordinates are 64-bit so that any int position plus the origin is exact; far-away
// primitives cost no more than the part of them that lies in the clip rectangle.
void draw_pixel(Canvas& c, long long x, long long y, std::uint8_t colour);

// Both ends included. Each step along the longer axis sets one pixel; the shorter axis
// advances at the nearest whole pixel, halves rounding towards the end point.
void draw_line(Canvas& c, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour);

// Calls set(index) for steps 1 to n of the line from the pixel of index `from`, in rows of
// `stride` pixels, to the pixel dx across and dy down, n the longer of |dx| and |dy|: with the
// pixel of `from` itself (step 0), the pixels draw_line sets. Nothing is clipped: every step must
// lie within the rows, as for a line with both ends in the clip rectangle.
template <typename Set>
void for_each_line_step(long long from, long long dx, long long dy, long long stride, Set set) {
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const long long n = std::llabs(x_major ? dx : dy);
    const long long db = std::llabs(x_major ? dy : dx);
    const long long a_step = x_major ? (dx < 0 ? -1 : 1) : (dy < 0 ? -stride : stride);
    const long long b_step = x_major ? (dy < 0 ? -stride : stride) : (dx < 0 ? -1 : 1);
    // The minor axis advances at the nearest whole pixel, halves towards the end point: step i is
    // floor((2 i db + n) / 2n) along it, carried as a remainder.
    long long index = from;
    long long rest = n;
    for (long long i = 1; i <= n; ++i) {
        index += a_step;
        rest += 2 * db;
        if (rest >= 2 * n) {
            rest -= 2 * n;
            index += b_step;
        }
        set(index);
    }
}

// A line from (x1, y1) to (x2, y2), both ends included.
struct Segment {
    int x1, y1, x2, y2;
};

// Draws each segment moved by (x, y), as draw_line would, and returns the box of their ends in
// screen pixels clipped to the clip rectangle (empty when that leaves nothing or there are none).
Rect draw_segments(Canvas& c, long long x, long long y, std::span<const Segment> segments, std::uint8_t colour);

// Midpoint circle: the same centre and radius always set the same pixels, so drawing it
// again in black removes exactly what it drew. A negative radius draws nothing.
void draw_circle(Canvas& c, long long cx, long long cy, int radius, std::uint8_t colour);

}  // namespace gfx

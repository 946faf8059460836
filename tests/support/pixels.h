#pragma once

#include <string>

#include "draw/framebuffer.h"

// A region of the screen as text, one row a line: '.' for colour 0, a hex digit otherwise.
inline std::string region(const gfx::Framebuffer& fb, int x0, int y0, int w, int h) {
    std::string out;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const int c = fb.at(x, y);
            out += c == 0 ? '.' : "0123456789ABCDEF"[c];
        }
        out += '\n';
    }
    return out;
}

// How many pixels of the rectangle [x0, x0 + w) x [y0, y0 + h) have the colour.
inline int count_colour(const gfx::Framebuffer& fb, int x0, int y0, int w, int h, int colour) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += fb.at(x, y) == colour;
    return n;
}

#pragma once

#include <span>

// One text of a screen at its place. With restyle the text style and colour are set before it;
// without, it keeps those of the row before.
struct TextRow {
    bool restyle;
    int font;
    int size;
    int colour;
    int x;
    int y;
    const char* text;
};

// Draws the rows in order, in the current viewport.
void draw_rows(std::span<const TextRow> rows);

/*
 * Puts a table of texts on the screen, a restyle's font, size and colour lasting until the next.
 */
#include "surface/text_rows.h"

#include "surface/grafica.h"

void draw_rows(std::span<const TextRow> rows) {
    for (const TextRow& row : rows) {
        if (row.restyle) {
            SETTEXTSTYLE(row.font, HORIZDIR, row.size);
            SETCOLOR(row.colour);
        }
        OUTTEXTXY(row.x, row.y, row.text);
    }
}

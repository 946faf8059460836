/*
 * Draws the title texts and holds the program until the space bar is read; a separate timed
 * welcome clears the screen before and after itself.
 */
#include "screens/titolo.h"

#include "keys/input.h"
#include "surface/grafica.h"
#include "surface/tastiera.h"
#include "surface/text_rows.h"
#include "window/window.h"

namespace {

constexpr TextRow kTexts[] = {
    {true, GOTHICFONT, 6, 10, 100, 80, "Curvisca"},
    {true, TRIPLEXFONT, 2, 9, 290, 170, "by"},
    {true, TRIPLEXFONT, 4, 9, 150, 200, "il gruppo Curvisca"},
    {true, SMALLFONT, 6, 14, 250, 440, "Premere SPAZIO per continuare"},
};

}  // namespace

void TITOLO() {
    draw_rows(kTexts);

    const CODTASTO SPAZIO{TASTI::SPACE, 0};
    CODTASTO T;
    do {
        T = INPUT(false, kSpaceOnly, kSpaceOnly);
        // NULLO carries no key, so the loop waits here before it asks INPUT again.
        if (T == TASTI::NULLO) wait_for_key();
    } while (T != SPAZIO);
}

void show_welcome() {
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
    SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 8);
    SETCOLOR(4);
    OUTTEXTXY(180, 160, "Welcome!");
    DELAY(1500);
    // SETV follows the clear, because clearing takes a window's frame away.
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
}

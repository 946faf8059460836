#include "screens/titolo.h"

#include "gfx/grafica.h"
#include "gfx/tastiera.h"
#include "keys/input.h"
#include "window/window.h"

void TITOLO() {
    SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 6);
    SETCOLOR(10);
    OUTTEXTXY(100, 80, "Curvisca");
    SETTEXTSTYLE(TRIPLEXFONT, HORIZDIR, 2);
    SETCOLOR(9);
    OUTTEXTXY(290, 170, "by");
    SETTEXTSTYLE(TRIPLEXFONT, HORIZDIR, 4);
    SETCOLOR(9);
    OUTTEXTXY(150, 200, "il gruppo Curvisca");
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 6);
    SETCOLOR(14);
    OUTTEXTXY(250, 440, "Premere SPAZIO per continuare");

    const CONDIZIONI SOLOSPAZIO = INSIEME({TASTI::SPACE});
    const CODTASTO SPAZIO{TASTI::SPACE, 0};
    CODTASTO T;
    do {
        T = INPUT(false, SOLOSPAZIO, SOLOSPAZIO);
        if (T == TASTI::NULLO) ATTENDITASTO();
    } while (T != SPAZIO);
}

void BENVENUTO() {
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
    SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 8);
    SETCOLOR(4);
    OUTTEXTXY(180, 160, "Welcome!");
    DELAY(1500);
    CLEARVIEWPORT();
    SETV(STANDARDSCREEN);
}

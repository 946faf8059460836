#include "screens/titolo.h"

#include "gfx/grafica.h"
#include "gfx/tastiera.h"
#include "keys/input.h"
#include "window/window.h"

namespace {

struct RIGATITOLO {
    int FONT;
    int SIZE;
    int COLORE;
    int X;
    int Y;
    const char* TESTO;
};

constexpr RIGATITOLO kRighe[] = {
    {GOTHICFONT, 6, 10, 100, 80, "Curvisca"},
    {TRIPLEXFONT, 2, 9, 290, 170, "by"},
    {TRIPLEXFONT, 4, 9, 150, 200, "il gruppo Curvisca"},
    {SMALLFONT, 6, 14, 250, 440, "Premere SPAZIO per continuare"},
};

}  // namespace

void TITOLO() {
    for (const RIGATITOLO& R : kRighe) {
        SETTEXTSTYLE(R.FONT, HORIZDIR, R.SIZE);
        SETCOLOR(R.COLORE);
        OUTTEXTXY(R.X, R.Y, R.TESTO);
    }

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

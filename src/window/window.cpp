#include "window/window.h"

#include <cmath>
#include <cstdlib>

#include "gfx/grafica.h"
#include "window/controllo.h"

WINDAT STANDARDSCREEN;
std::int16_t GR = 0;
std::int16_t GM = 0;

namespace {

constexpr std::int64_t kIntMin = -32768;
constexpr std::int64_t kIntMax = 32767;

int coordinate(std::int32_t v, const char* what) { return CONTROLLA(v, kIntMin, kIntMax, what); }

}  // namespace

double SENO(double X) { return std::sin(X); }

void SETV(WINDAT FINESTRA) {
    SETCOLOR(CONTROLLA(FINESTRA.COLORE, 0, 65535, "COLORE of SETV"));
    const int x1 = coordinate(FINESTRA.ALTOSIN.X, "ALTOSIN.X of SETV");
    const int y1 = coordinate(FINESTRA.ALTOSIN.Y, "ALTOSIN.Y of SETV");
    const int x2 = coordinate(FINESTRA.BASSODES.X, "BASSODES.X of SETV");
    const int y2 = coordinate(FINESTRA.BASSODES.Y, "BASSODES.Y of SETV");
    RECTANGLE(x1, y1, x2, y2);
    SETVIEWPORT(x1, y1, x2, y2, FINESTRA.CLIPPING);
}

void SETWINCOORD(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, WINDAT& FINESTRA) {
    FINESTRA.ALTOSIN = CRET{X1, Y1};
    FINESTRA.BASSODES = CRET{X2, Y2};
    FINESTRA.ZERO = CRET{(FINESTRA.BASSODES.X - FINESTRA.ALTOSIN.X) / 2, (FINESTRA.BASSODES.Y - FINESTRA.ALTOSIN.Y) / 2};
}

std::int16_t ZEROX(WINDAT FINESTRA) {
    return static_cast<std::int16_t>(coordinate(FINESTRA.ZERO.X, "ZERO.X of ZEROX"));
}

std::int16_t ZEROY(WINDAT FINESTRA) {
    return static_cast<std::int16_t>(coordinate(FINESTRA.ZERO.Y, "ZERO.Y of ZEROY"));
}

void MODIFCOLOR(std::int16_t COL, WINDAT& FINESTRA) { FINESTRA.COLORE = COL; }

void CLIPON(WINDAT& FINESTRA) { FINESTRA.CLIPPING = true; }

void INIT() {
    GR = DETECT;
    INITGRAPH(GR, GM, CARTELLAGRAFICA());
    STANDARDSCREEN.ALTOSIN = CRET{0, 0};
    STANDARDSCREEN.BASSODES = CRET{GETMAXX(), GETMAXY()};
    STANDARDSCREEN.ZERO = CRET{0, 0};
    STANDARDSCREEN.TITOLO.clear();
    STANDARDSCREEN.COLORE = 2;
    STANDARDSCREEN.CLIPPING = true;
    CLOSEGRAPH();
    RESTORECRTMODE();
}

void RESETVIEW() {
    SETVIEWPORT(coordinate(STANDARDSCREEN.ALTOSIN.X, "ALTOSIN.X of RESETVIEW"),
                coordinate(STANDARDSCREEN.ALTOSIN.Y, "ALTOSIN.Y of RESETVIEW"),
                coordinate(STANDARDSCREEN.BASSODES.X, "BASSODES.X of RESETVIEW"),
                coordinate(STANDARDSCREEN.BASSODES.Y, "BASSODES.Y of RESETVIEW"), STANDARDSCREEN.CLIPPING);
}

std::string CARTELLAGRAFICA() {
    const char* dir = std::getenv("CURVISCA_FONT_DIR");
    return dir != nullptr && *dir != '\0' ? dir : CURVISCA_FONT_DIR_DEFAULT;
}

#include "figure/dislissa.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "figure/periodo.h"
#include "figure/stato.h"
#include "surface/grafica.h"

namespace {

constexpr int RAGGIO = 3;
constexpr int NERO = 0;
constexpr int ROSSO = 12;
constexpr int BIANCO = 15;

constexpr std::int32_t MINIMO = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MASSIMO = std::numeric_limits<std::int32_t>::max();

// Offsets too large for the screen stay outside it instead of wrapping back into the window.
std::int32_t ARROTONDA(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), double{MINIMO}, double{MASSIMO}));
}

std::int32_t SATURA(long long v) { return static_cast<std::int32_t>(std::clamp<long long>(v, MINIMO, MASSIMO)); }

std::int32_t COMPONENTE(const SINUS& S, SINGLE SCALA, SINGLE T) {
    double theta = static_cast<double>(S.OMEGA) * T;
    theta += S.FI;
    const double v = SENO(theta);
    const double w = static_cast<double>(S.A) * SCALA;
    return ARROTONDA(v * w);
}

CRET PIXEL(int cx, int cy, CRET P) {
    return CRET{SATURA(static_cast<long long>(cx) + P.X), SATURA(static_cast<long long>(cy) - P.Y)};
}

// T := T + PASSO, stored; whether another pass follows. A time that has stopped growing ends
// the drawing, since it would never reach ESTREMO.
bool AVANZA(SINGLE& T, SINGLE ESTREMO) {
    const SINGLE prossimo = static_cast<SINGLE>(T + PASSO);
    const bool fermo = prossimo == T;
    T = prossimo;
    return !(T >= ESTREMO) && !fermo;
}

void MARCATORI(int cx, int cy, CRET P, int colore) {
    const CRET pixel = PIXEL(cx, cy, P);
    SETCOLOR(colore);
    CIRCLE(pixel.X, cy, RAGGIO);
    CIRCLE(cx, pixel.Y, RAGGIO);
}

void RIFIUTA(int cx, int cy) {
    const std::string testo = "Figura non disegnabile";
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    SETCOLOR(ROSSO);
    OUTTEXTXY(cx - TEXTWIDTH(testo) / 2, cy - TEXTHEIGHT(testo) / 2, testo);
    SETCOLOR(BIANCO);
}

}  // namespace

CRET SCOSTAMENTO(const SISTEMA& CASO, SINGLE SCALA, SINGLE T) {
    return CRET{COMPONENTE(CASO.SENO1, SCALA, T), COMPONENTE(CASO.SENO2, SCALA, T)};
}

long long PASSI(SINGLE ESTREMO) {
    SINGLE T = 0;
    long long passi = 1;
    while (AVANZA(T, ESTREMO)) ++passi;
    return passi;
}

void DISLISSA() {
    const SISTEMA& CASO = TABCASI[CASONUM];
    const int cx = ZEROX(VETTFIN[1]);
    const int cy = ZEROY(VETTFIN[1]);
    const std::optional<SINGLE> ESTREMO = PERIODO(CASO.SENO1.OMEGA, CASO.SENO2.OMEGA);
    if (!ESTREMO) {
        RIFIUTA(cx, cy);
        return;
    }

    SINGLE T = 0;
    CRET HLD = SCOSTAMENTO(CASO, ZOOM, T);
    const CRET inizio = PIXEL(cx, cy, HLD);
    MOVETO(inizio.X, inizio.Y);
    gfx::figure_begin(PASSI(*ESTREMO), {{CASO.SENO1.A, CASO.SENO1.FI, CASO.SENO1.OMEGA},
                                        {CASO.SENO2.A, CASO.SENO2.FI, CASO.SENO2.OMEGA}});
    for (bool ancora = true; ancora;) {
        const CRET P = SCOSTAMENTO(CASO, ZOOM, T);
        const CRET pixel = PIXEL(cx, cy, P);
        PUTPIXEL(pixel.X, pixel.Y, VETTFIN[1].COLORE);
        ancora = AVANZA(T, *ESTREMO);
        MARCATORI(cx, cy, HLD, NERO);
        MARCATORI(cx, cy, P, ROSSO);
        HLD = P;
        gfx::figure_pass();
    }

    SETCOLOR(BIANCO);
    LINE(0, cy, GETMAXX(), cy);
    LINE(cx, 0, cx, GETMAXY());
}

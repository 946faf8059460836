/*
 * Plots a figure point by point as time steps from 0 to the closing time given by PERIODO. Each
 * time goes through exact_offsets to rounded pixel offsets, then through screen_point to the
 * window, where a pixel and two axis markers are drawn. The passes are counted beforehand with the
 * same advance_time that drives the drawing, so the count announced to the device matches the
 * passes made.
 */
#include "figure/dislissa.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "draw/palette.h"
#include "figure/periodo.h"
#include "figure/stato.h"
#include "surface/grafica.h"

namespace {

constexpr int kMarkerRadiusPx = 3;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Offsets too large for the screen stay outside it instead of wrapping back into the window.
std::int32_t round_to_int32_saturated(double v) {
    // clamp lets a NaN through, and converting one to an integer is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), double{kInt32Min}, double{kInt32Max}));
}

std::int32_t saturate_int32(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, kInt32Min, kInt32Max));
}

double exact_offset(const SINUS& S, SINGLE scale, SINGLE T) {
    double theta = static_cast<double>(S.OMEGA) * T;
    theta += S.FI;
    const double v = SENO(theta);
    const double w = static_cast<double>(S.A) * scale;
    return v * w;
}

CRET screen_point(int cx, int cy, CRET P) {
    // Rows grow downwards, so the upward offset is subtracted. The sums are made in 64 bits
    // because an offset may already sit at the 32-bit limit.
    return CRET{saturate_int32(static_cast<long long>(cx) + P.X), saturate_int32(static_cast<long long>(cy) - P.Y)};
}

void draw_markers(int cx, int cy, CRET P, int colour) {
    const CRET pixel = screen_point(cx, cy, P);
    SETCOLOR(colour);
    CIRCLE(pixel.X, cy, kMarkerRadiusPx);
    CIRCLE(cx, pixel.Y, kMarkerRadiusPx);
}

void show_undrawable(int cx, int cy) {
    const std::string text = "Figura non disegnabile";
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    SETCOLOR(gfx::kLightRed);
    OUTTEXTXY(cx - TEXTWIDTH(text) / 2, cy - TEXTHEIGHT(text) / 2, text);
    SETCOLOR(gfx::kWhite);
}

}  // namespace

bool advance_time(SINGLE& T, SINGLE ESTREMO) {
    // The double sum is rounded to a float. From 65536 on, floats lie 1/128 apart, and a step of
    // 1/300 is less than half of that, so T stays put.
    const SINGLE next_time = static_cast<SINGLE>(T + PASSO);
    const bool stalled = next_time == T;
    T = next_time;
    return !(T >= ESTREMO) && !stalled;
}

ExactOffsets exact_offsets(const SISTEMA& oscillations, SINGLE scale, SINGLE T) {
    return {exact_offset(oscillations.SENO1, scale, T), exact_offset(oscillations.SENO2, scale, T)};
}

CRET point_offsets(const SISTEMA& oscillations, SINGLE scale, SINGLE T) {
    const ExactOffsets exact = exact_offsets(oscillations, scale, T);
    return CRET{round_to_int32_saturated(exact.x), round_to_int32_saturated(exact.y)};
}

long long pass_count(SINGLE ESTREMO) {
    SINGLE T = 0;
    // The first pass is at time 0, so an ESTREMO of 0 still gives one. For 0.008 there are three:
    // at 0, 1/300 and 2/300, as the next step goes past it.
    long long passes = 1;
    while (advance_time(T, ESTREMO)) ++passes;
    return passes;
}

void DISLISSA() { draw_figure(TABCASI[CASONUM], ZOOM); }

void draw_figure(const SISTEMA& oscillations, SINGLE scale) {
    const int cx = ZEROX(VETTFIN[1]);
    const int cy = ZEROY(VETTFIN[1]);
    const std::optional<SINGLE> ESTREMO = PERIODO(oscillations.SENO1.OMEGA, oscillations.SENO2.OMEGA);
    if (!ESTREMO) {
        show_undrawable(cx, cy);
        return;
    }

    SINGLE T = 0;
    CRET HLD = point_offsets(oscillations, scale, T);
    const CRET start = screen_point(cx, cy, HLD);
    MOVETO(start.X, start.Y);
    // Counted, not looped until the time ends: the drawing is the passes it announced.
    const long long passes = pass_count(*ESTREMO);
    gfx::figure_begin(passes,
                      {{oscillations.SENO1.A, oscillations.SENO1.FI, oscillations.SENO1.OMEGA},
                       {oscillations.SENO2.A, oscillations.SENO2.FI, oscillations.SENO2.OMEGA}},
                      {cx, cy, scale, static_cast<std::uint8_t>(VETTFIN[1].COLORE & 0x0F)});
    for (long long pass = 0; pass < passes; ++pass) {
        const CRET P = point_offsets(oscillations, scale, T);
        const CRET pixel = screen_point(cx, cy, P);
        PUTPIXEL(pixel.X, pixel.Y, VETTFIN[1].COLORE);
        advance_time(T, *ESTREMO);
        // The previous markers go before the new ones are drawn; otherwise, where the two overlap,
        // black would cut into the red. On the first pass HLD equals P and nothing is there to
        // erase.
        draw_markers(cx, cy, HLD, gfx::kBlack);
        draw_markers(cx, cy, P, gfx::kLightRed);
        HLD = P;
        gfx::figure_pass();
    }

    // Drawn after the loop, since erasing the markers, which are centred on the axes, would leave
    // gaps in them.
    SETCOLOR(gfx::kWhite);
    LINE(0, cy, GETMAXX(), cy);
    LINE(cx, 0, cx, GETMAXY());
}

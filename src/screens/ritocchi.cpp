/*
 * Wipes the plot window when CLEAR is set and redraws the parameter panel from TABCASI. Drawing
 * goes to the current viewport, so each window is selected before it is cleared and framed. Colour
 * and text style are shared drawing state: the panel helpers set both before writing, while
 * frame_viewport draws in the colour it finds.
 */
#include "screens/ritocchi.h"

#include <cstdint>
#include <string>

#include "figure/casi.h"
#include "figure/stato.h"
#include "numbers/format_value.h"
#include "surface/grafica.h"
#include "window/controllo.h"

void draw_panel_row(int Y, const std::string& heading, const SINUS& SENO) {
    draw_panel_heading(Y, heading);
    draw_panel_values(Y, SENO);
}

void draw_panel_heading(int Y, const std::string& heading) {
    SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 1);
    SETCOLOR(2);
    OUTTEXTXY(15, Y, heading);
}

void draw_panel_values(int Y, const SINUS& SENO) {
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    SETCOLOR(14);
    OUTTEXTXY(170, Y, "Ampiezza : " + format_value(SENO.A));
    OUTTEXTXY(320, Y, "Sfasam. : " + format_value(SENO.FI));
    OUTTEXTXY(480, Y, "Omega : " + format_value(SENO.OMEGA));
}

void frame_viewport(const WINDAT& FINESTRA) {
    // Subtracting in 64 bits lets check_integer see the true difference. Edges at 10 and 200 give
    // 190, the offset of the last pixel, not the count of 191.
    const std::int64_t W = std::int64_t{FINESTRA.BASSODES.X} - FINESTRA.ALTOSIN.X;
    const std::int64_t H = std::int64_t{FINESTRA.BASSODES.Y} - FINESTRA.ALTOSIN.Y;
    RECTANGLE(0, 0, check_integer(W, "width of frame_viewport"), check_integer(H, "height of frame_viewport"));
}

void wipe_plot_window() {
    RESETVIEW();
    SETV(VETTFIN[1]);
    CLEARVIEWPORT();
    frame_viewport(VETTFIN[1]);
    // The axes run past the window's right and bottom edges, where clipping ends them on the frame.
    SETCOLOR(15);
    LINE(0, ZEROY(VETTFIN[1]), GETMAXX(), ZEROY(VETTFIN[1]));
    LINE(ZEROX(VETTFIN[1]), 0, ZEROX(VETTFIN[1]), GETMAXY());
}

void RITOCCHI() {
    // The plot goes first because wiping it moves the viewport, and the panel's must be the one
    // left selected.
    if (CLEAR) wipe_plot_window();
    RESETVIEW();
    SETV(VETTFIN[3]);
    CLEARVIEWPORT();
    SETCOLOR(VETTFIN[3].COLORE);
    frame_viewport(VETTFIN[3]);
    const SISTEMA& oscillations = TABCASI[CASONUM];
    draw_panel_row(20, "Parametri della X: ", oscillations.SENO1);
    draw_panel_row(50, "Parametri della Y: ", oscillations.SENO2);
}

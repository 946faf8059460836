#pragma once

#include <cstdint>
#include <string>

// Named screen windows over the surface's single viewport, and the plotter's sine.

struct CRET {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct WINDAT {
    CRET ALTOSIN;   // upper-left corner, screen pixels
    CRET BASSODES;  // lower-right corner, screen pixels, inside the window
    CRET ZERO;      // centre, relative to ALTOSIN
    std::string TITOLO;
    std::int16_t COLORE = 0;
    bool CLIPPING = false;
};

extern WINDAT STANDARDSCREEN;
extern std::int16_t GR;
extern std::int16_t GM;

double SENO(double X);
// Frames the window in its colour, in the current viewport's coordinates, then makes it the
// viewport. Callers make the whole screen the viewport first.
void SETV(WINDAT FINESTRA);
void SETWINCOORD(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, WINDAT& FINESTRA);
std::int16_t ZEROX(WINDAT FINESTRA);
std::int16_t ZEROY(WINDAT FINESTRA);
void MODIFCOLOR(std::int16_t COL, WINDAT& FINESTRA);
void CLIPON(WINDAT& FINESTRA);
// Measures the screen into STANDARDSCREEN with a detecting open of the surface, then closes it.
void INIT();
void RESETVIEW();

// The folder of the surface's fonts: CURVISCA_FONT_DIR, or the installed fonts' folder.
std::string graphics_driver_dir();

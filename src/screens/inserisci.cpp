#include "screens/inserisci.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "figure/stato.h"
#include "keys/input.h"
#include "numbers/read_number.h"
#include "screens/ritocchi.h"
#include "surface/grafica.h"
#include "surface/tastiera.h"
#include "window/window.h"

namespace {

constexpr std::size_t kMaxApp = 255;
// The user case is the table's last.
constexpr std::int16_t kUserCase = MAXCASI;
const std::string kQuestion = "Sei Sicuro ?";

// Enter ends the typing; it is drawn with the text and then dropped. Characters beyond the
// text's room are neither kept nor drawn, and extended keys add nothing.
std::string type_entry(int X, int Y) {
    std::string APP;
    CODTASTO T;
    do {
        T = INPUT(false, C2, C2);
        if (T == TASTI::NULLO) {
            wait_for_key();
        } else if (T[0] == TASTI::RET) {
            OUTTEXTXY(X, Y, APP + static_cast<char>(TASTI::RET));
        } else if (T[0] != TASTI::NUL && APP.size() < kMaxApp) {
            APP += static_cast<char>(T[0]);
            OUTTEXTXY(X, Y, APP);
        }
    } while (T[0] != TASTI::RET);
    return APP;
}

// True for S or s, false for N or n; every other key is dropped.
bool confirmed() {
    CODTASTO T;
    for (;;) {
        T = INPUT(false, kYesNo, kYesNo);
        if (T == TASTI::NULLO) wait_for_key();
        switch (T[0]) {
            case 'S':
            case 's': return true;
            case 'N':
            case 'n': return false;
            default: break;
        }
    }
}

// The menu window's pixels, row by row, as the screen shows them now.
std::vector<std::uint8_t> window_pixels(const WINDAT& W) {
    std::vector<std::uint8_t> pixels;
    for (int y = W.ALTOSIN.Y; y <= W.BASSODES.Y; ++y)
        for (int x = W.ALTOSIN.X; x <= W.BASSODES.X; ++x) pixels.push_back(gfx::screen().at(x, y));
    return pixels;
}

// Puts the menu window back as `before` holds it, wherever it differs: an attempt's echo and
// prompt go, and what they covered comes back, the window's frame too where a long echo ran
// over it. Drawn in the menu window's viewport.
void put_back(const WINDAT& W, const std::vector<std::uint8_t>& before) {
    auto pixel = before.begin();
    for (int y = W.ALTOSIN.Y; y <= W.BASSODES.Y; ++y)
        for (int x = W.ALTOSIN.X; x <= W.BASSODES.X; ++x, ++pixel)
            if (gfx::screen().at(x, y) != *pixel) PUTPIXEL(x - W.ALTOSIN.X, y - W.ALTOSIN.Y, *pixel);
}

}  // namespace

SINGLE INSERISCI(std::int16_t Y, std::string PRINT) {
    SETTEXTSTYLE(SMALLFONT, HORIZDIR, 5);
    SETCOLOR(14);
    OUTTEXTXY(15, Y, PRINT);
    const int X = TEXTWIDTH(PRINT) + 20;
    // The window as it stands before the first attempt: each new attempt shows only its own text.
    const std::vector<std::uint8_t> before = window_pixels(VETTFIN[2]);
    for (bool again = false;; again = true) {
        if (again) put_back(VETTFIN[2], before);
        SETCOLOR(2);
        const std::string APP = type_entry(X, Y);
        SETCOLOR(4);
        OUTTEXTXY(15, Y + 30, kQuestion);
        if (!confirmed()) continue;
        const std::optional<SINGLE> VALORE = read_number(APP);
        if (!VALORE) continue;
        // The viewport's corners are screen pixels: one spare pixel around the prompt, which the
        // menu window's corner at (1, 1) puts at (16, Y + 31).
        SETVIEWPORT(15, Y + 30, TEXTWIDTH(kQuestion) + 16, Y + 31 + TEXTHEIGHT(kQuestion), true);
        CLEARVIEWPORT();
        RESETVIEW();
        SETV(VETTFIN[2]);
        return *VALORE;
    }
}

void data_entry() {
    CASONUM = kUserCase;
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    SETCOLOR(VETTFIN[2].COLORE);
    frame_viewport(VETTFIN[2]);
    SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 2);
    SETCOLOR(4);
    OUTTEXTXY(15, 10, "Introduzione Dati");
    SINUS& X = TABCASI[kUserCase].SENO1;
    SINUS& Y = TABCASI[kUserCase].SENO2;
    X.A = INSERISCI(50, "Ampiezza di X:");
    X.FI = INSERISCI(90, "Sfasam. di X:");
    X.OMEGA = INSERISCI(130, "Pulsaz. di X:");
    Y.A = INSERISCI(170, "Ampiezza di Y:");
    Y.FI = INSERISCI(210, "Sfasam. di Y:");
    Y.OMEGA = INSERISCI(250, "Pulsaz. di Y:");
}

/*
 * Draws the menu, waits for one key and turns it into a change of the state shared with the
 * drawing: CASONUM, the current case's second phase, or CLEAR. Only F writes MESSAGGIO, so the
 * caller must already have set it to the state that follows any other key. F2 and F3 are served
 * inside the wait and do not end it.
 */
#include "screens/dismenu.h"

#include "exploration/exploration.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "keys/input.h"
#include "quiz/quiz.h"
#include "screens/inserisci.h"
#include "screens/ritocchi.h"
#include "surface/grafica.h"
#include "surface/tastiera.h"
#include "surface/text_rows.h"
#include "window/window.h"

namespace {

// Text alone: the switch in DISMENU acts on the keys, so a command changed there has to be changed
// here too.
constexpr TextRow kTexts[] = {
    {true, GOTHICFONT, 2, 4, 15, 10, "Casistica Presente"},
    {true, SMALLFONT, 5, 14, 15, 32, "1) Omega1/Omega2 = 1"},
    {false, SMALLFONT, 5, 14, 15, 47, "2) Omega1/Omega2 = 1/2"},
    {false, SMALLFONT, 5, 14, 15, 62, "3) Omega1/Omega2 = 1/3"},
    {false, SMALLFONT, 5, 14, 15, 77, "4) Omega1/Omega2 = 2/3"},
    {false, SMALLFONT, 5, 14, 15, 92, "5) Omega1/Omega2 = 3/4"},
    {false, SMALLFONT, 5, 14, 15, 107, "6) Omega1/Omega2 = 2/5"},
    {false, SMALLFONT, 5, 14, 15, 122, "7) Omega1/Omega2 = 3/5"},
    {true, GOTHICFONT, 2, 2, 15, 145, "Sfasamenti : "},
    {true, SMALLFONT, 5, 14, 15, 172, "A =     0; B = -Pi/2;"},
    {false, SMALLFONT, 5, 14, 15, 187, "C = -Pi/4; D = -Pi/8;"},
    {false, SMALLFONT, 5, 14, 15, 240, "P = Pulisci-Schermo"},
    {false, SMALLFONT, 5, 14, 15, 260, "I = Inserimento-Dati"},
    {false, SMALLFONT, 5, 14, 15, 280, "F = Fine."},
};

}  // namespace

void DISMENU(MSG& MESSAGGIO) {
    RESETVIEW();
    SETV(VETTFIN[2]);
    CLEARVIEWPORT();
    RESETVIEW();
    SETV(VETTFIN[2]);
    draw_rows(kTexts);

    CODTASTO TP;
    do {
        TP = INPUT(false, C1, kMenuScans);
        if (TP == TASTI::NULLO) wait_for_key();
        // F2, which no command takes, opens the exploration over the menu; when it is left, the
        // screen is as it was and the menu waits on.
        if (TP == CODTASTO{TASTI::NUL, TASTI::F2}) {
            explore();
            // NULLO keeps the loop waiting, so F2 itself never reaches the switch.
            TP = TASTI::NULLO;
        }
        // F3 opens the quiz in the same way.
        if (TP == CODTASTO{TASTI::NUL, TASTI::F3}) {
            quiz();
            TP = TASTI::NULLO;
        }
    } while (TP == TASTI::NULLO);

    // Bound to the case that is current before the key acts. A digit moves CASONUM but not this
    // reference, and the phase of the case it picks stays as stored.
    SINGLE& FI = TABCASI[CASONUM].SENO2.FI;
    switch (TP[0]) {
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': CASONUM = static_cast<std::int16_t>(TP[0] - '0'); break;
        case 'A':
        case 'a': FI = stored_phase(kMenuPhases[0]); break;
        case 'B':
        case 'b': FI = stored_phase(kMenuPhases[1]); break;
        case 'C':
        case 'c': FI = stored_phase(kMenuPhases[2]); break;
        case 'D':
        case 'd': FI = stored_phase(kMenuPhases[3]); break;
        case 'P':
        case 'p': CLEAR = !CLEAR; break;
        case 'I':
        case 'i': data_entry(); break;
        case 'F':
        case 'f': MESSAGGIO = MSG::USCITA; break;
        default: break;  // S, s, and the extended keys whose scan code is in C1
    }
    RITOCCHI();
}

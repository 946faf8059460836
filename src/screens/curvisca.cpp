/*
 * Runs the program from start-up back to text mode, with the loop that swaps menu and drawing in
 * between. DISEGNA keeps the next state in its own copy of MESSAGGIO.
 */
#include "screens/curvisca.h"

#include "exploration/exploration.h"
#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "quiz/quiz.h"
#include "screens/dismenu.h"
#include "screens/ritocchi.h"
#include "screens/titolo.h"
#include "startup/open_screen.h"
#include "surface/grafica.h"

void DISEGNA(MSG MESSAGGIO) {
    RITOCCHI();
    do {
        // Taken afresh each turn, as the menu may have changed the case.
        ZOOM = zoom_for(TABCASI[CASONUM]);
        switch (MESSAGGIO) {
            case MSG::LISSAJOUS:
                RESETVIEW();
                SETV(VETTFIN[1]);
                DISLISSA();
                MESSAGGIO = MSG::MENU;
                break;
            case MSG::MENU:
                RESETVIEW();
                SETV(VETTFIN[1]);
                // Set before the call, so DISMENU writes MESSAGGIO only to leave.
                MESSAGGIO = MSG::LISSAJOUS;
                DISMENU(MESSAGGIO);
                break;
            case MSG::USCITA: break;
        }
    } while (MESSAGGIO != MSG::USCITA);
}

void CURVISCA() {
    CLEAR = true;
    CASONUM = 1;
    open_screen();
    SETV(STANDARDSCREEN);
    if (!explore_before_title()) {
        TITOLO();
        if (!explore_after_title() && !quiz_after_title()) show_welcome();
    }
    DISEGNA(MSG::MENU);
    RESTORECRTMODE();
}

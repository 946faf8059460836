#include "screens/curvisca.h"

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "screens/dismenu.h"
#include "screens/open_screen.h"
#include "screens/ritocchi.h"
#include "screens/titolo.h"
#include "surface/grafica.h"

void lay_out_windows() {
    SETWINCOORD(200, 1, static_cast<std::int16_t>(GETMAXX() - 1), 400, VETTFIN[1]);
    MODIFCOLOR(11, VETTFIN[1]);
    CLIPON(VETTFIN[1]);
    SETWINCOORD(1, 1, 199, 400, VETTFIN[2]);
    MODIFCOLOR(14, VETTFIN[2]);
    CLIPON(VETTFIN[2]);
    SETWINCOORD(1, 401, 638, 478, VETTFIN[3]);
    MODIFCOLOR(1, VETTFIN[3]);
    CLIPON(VETTFIN[3]);
}

void DISEGNA(MSG MESSAGGIO) {
    RITOCCHI();
    do {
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
    TITOLO();
    show_welcome();
    DISEGNA(MSG::MENU);
    RESTORECRTMODE();
}

/*
 * Builds the key sets and filters keystrokes through them: a keystroke its set lacks is blanked to
 * TASTI::NULLO, and INPUT then returns or looks again.
 */
#include "keys/input.h"

#include "surface/tastiera.h"

CONDIZIONI key_set(std::initializer_list<unsigned> codes) {
    CONDIZIONI set;
    for (unsigned c : codes) set.set(c);
    return set;
}

const CONDIZIONI C1 = key_set({'1', '2', '3', '4', '5', '6', '7', 'A', 'B', 'C', 'D', 'F',
                               'I', 'P', 'S', 'a', 'b', 'c', 'd', 'f', 'i', 'p', 's'});

// Must stay below C1, which it reads: constants of one file are initialized in order.
const CONDIZIONI kMenuScans = C1 | key_set({TASTI::F2, TASTI::F3});

const CONDIZIONI C2 = key_set({TASTI::RET, '-', '.', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});

const CONDIZIONI kSpaceOnly = key_set({TASTI::SPACE});

const CONDIZIONI kYesNo = key_set({'N', 'S', 'n', 's'});

CODTASTO INPUT(bool CONTR, CONDIZIONI COND1, CONDIZIONI COND2) {
    CODTASTO TASTO = TASTI::NULLO;
    want_keys(COND1, COND2);
    for (;;) {
        if (KEYPRESSED()) {
            TASTO[0] = static_cast<std::uint8_t>(READKEY());
            // An extended key comes as two bytes, NUL and then its scan code: F2 returns as (0,
            // TASTI::F2) if COND2 holds it.
            if (TASTO[0] == TASTI::NUL) {
                if (KEYPRESSED()) {
                    TASTO[1] = static_cast<std::uint8_t>(READKEY());
                    if (!COND2.test(TASTO[1])) TASTO[1] = 0;
                }
            } else {
                if (!COND1.test(TASTO[0])) TASTO[0] = 0;
                TASTO[1] = 0;
            }
        }
        // Another pass starts only with TASTO at NULLO, so nothing of a refused key is left in it.
        if (TASTO != TASTI::NULLO || !CONTR) return TASTO;
    }
}

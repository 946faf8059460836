/*
 * The keyboard calls over the shared type-ahead queue; the device is asked for input only while
 * that queue is empty.
 */
#include "gfx/tastiera.h"

#include "gfx/platform.h"

using gfx::platform;

bool KEYPRESSED() {
    gfx::Platform& p = platform();
    if (p.keys.empty()) p.dev->poll(p.fb, p.keys);
    return !p.keys.empty();
}

char READKEY() {
    ATTENDITASTO();
    return platform().keys.pop();
}

void ATTENDITASTO() {
    gfx::Platform& p = platform();
    while (p.keys.empty()) p.dev->wait(p.fb, p.keys);
}

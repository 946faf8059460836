#pragma once

#include <bitset>

#include "platform/animation.h"

// The platform keyboard, fed by the device behind the graphics surface.

// True when a keystroke is waiting; never waits.
bool KEYPRESSED();
// Whether a keystroke waits in the buffer already, without the device's input looked at: a screen
// that moves asks this before it waits, so that a script's keys come when its clock says.
bool key_in_buffer();
// One character, waiting for a keystroke if none is there: a plain key's character, or 0
// followed by the scan code of an extended key.
char READKEY();
// Sleeps until a keystroke is waiting. Screens that wait for a key call it between looks.
void wait_for_key();
// As wait_for_key, while `animation` moves the screen at the display's rate.
void wait_for_key_animated(gfx::Animation& animation);
// The keys that the looks to come let through, plain characters by code and extended keys by
// scan code; the device hears of them when they change.
void want_keys(const std::bitset<256>& plain, const std::bitset<256>& extended);

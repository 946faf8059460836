/*
 * Serves key calls from the shared type-ahead queue, which the device fills while it polls, waits
 * or animates.
 */
#include "surface/tastiera.h"

#include "surface/state.h"

using gfx::surface_state;

bool KEYPRESSED() {
    gfx::SurfaceState& p = surface_state();
    // Keys already queued are answered without asking the device.
    if (p.keys.empty()) p.dev->poll(p.fb, p.keys);
    return !p.keys.empty();
}

bool key_in_buffer() { return !surface_state().keys.empty(); }

char READKEY() {
    // Ensures that pop() finds a key.
    wait_for_key();
    return surface_state().keys.pop();
}

void wait_for_key() {
    gfx::SurfaceState& p = surface_state();
    while (p.keys.empty()) p.dev->wait(p.fb, p.keys);
}

void wait_for_key_animated(gfx::Animation& animation) {
    gfx::SurfaceState& p = surface_state();
    while (p.keys.empty()) p.dev->animate(p.fb, p.keys, animation);
}

void want_keys(const std::bitset<256>& plain, const std::bitset<256>& extended) {
    gfx::SurfaceState& p = surface_state();
    // Callers may repeat the same wish freely; the device hears of changes only.
    if (plain == p.plain_wanted && extended == p.extended_wanted) return;
    p.plain_wanted = plain;
    p.extended_wanted = extended;
    p.dev->keys_wanted(plain, extended);
}

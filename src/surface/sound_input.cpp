/*
 * Passes the sound input calls to the surface state's current device.
 */
#include "surface/sound_input.h"

#include "surface/state.h"

gfx::CaptureState capture_input(gfx::CapturedFrames& into) { return gfx::surface_state().dev->capture(into); }

void end_capture() { gfx::surface_state().dev->capture_end(); }

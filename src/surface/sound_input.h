#pragma once

#include "platform/capture.h"

// The sound card's input, read through the device as the keys are: the frames captured since the
// last look are appended to `into`, and the capture's state given. The first look opens the
// input; end_capture closes it.
gfx::CaptureState capture_input(gfx::CapturedFrames& into);
void end_capture();

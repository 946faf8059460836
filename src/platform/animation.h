#pragma once

namespace gfx {

// A screen that moves while the program waits for a key: it draws the screen as it is at a time.
// Its frames are a function of time, not of their count, so that any frame rate shows the same
// motion and a clock of a device's own makes a recording that repeats.
class Animation {
public:
    virtual ~Animation() = default;
    // Draws the frame of `seconds`, on the clock of the device that shows it (any origin: only
    // differences count).
    virtual void frame(double seconds) = 0;
};

}  // namespace gfx

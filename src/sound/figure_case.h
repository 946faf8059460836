#pragma once

namespace sound {

// One oscillation of a figure as its case stores it: amplitude * sin(omega * t + phase).
struct Oscillation {
    float amplitude = 0;
    float phase = 0;
    float omega = 0;
};

// The two oscillations of a figure: the horizontal one is heard on the left, the vertical one
// on the right.
struct FigureCase {
    Oscillation horizontal;
    Oscillation vertical;
};

}  // namespace sound

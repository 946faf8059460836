#pragma once

#include <string>
#include <vector>

#include "analysis/reading.h"

namespace gfx {

// What the laboratory's panel says of a reading, in Italian, as a pupil would write it: numbers
// with a decimal comma, printable ASCII only, as the program's fonts have it.
struct InputRow {
    std::string text;
    // A warning, shown in its own colour.
    bool warning = false;
};

// Row by row: each channel's frequency and level, the ratio p:q or "Non in rapporto" with the
// drift, the phase in [0, 360/p) degrees, at 1:1 which channel leads and y0/ymax, and the
// warnings.
std::vector<InputRow> input_reading_rows(const analysis::Reading& reading);

// `value` with `decimals` decimals and a decimal comma, never "-0,0".
std::string comma_number(double value, int decimals);

}  // namespace gfx

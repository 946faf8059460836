#pragma once

#include <optional>

#include "figure/casi.h"

// The closing time of a figure with the angular frequencies OM1 and OM2: the smallest whole
// number of periods of the faster oscillation that is, within 1/100, also a whole number of
// periods of the slower one, their ratio cut to four decimals. One frequency zero: one period
// of the other; both zero: 0. No closing time when the ratio's ten-thousandfold leaves the
// signed 32-bit range, when a quotient or the result is not finite (NaN or overflow), or when
// no fitting number of periods is found up to 32767.
std::optional<SINGLE> PERIODO(SINGLE OM1, SINGLE OM2);

#pragma once

#include <string>

#include "figure/casi.h"

// The panel's text of a value: v with 3 decimals, right-aligned in 8 characters and never cut.
// The sign comes from the sign bit, so -0 shows as -0.000. The magnitude is rounded from the
// float's exact value, exact halves away from zero. From 10^18 only the first 18 significant
// digits are kept and the rest of the integer part is zeros; from 10^36 the text is the
// 26-character exponent form " d.ddddddddddddddddE+00ee" ("-" in place of the space for a
// negative value). NaN and infinity give "nan" and "inf" with the sign, right-aligned.
std::string format_value(SINGLE v);

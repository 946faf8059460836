#pragma once

#include <optional>
#include <string>

#include "figure/casi.h"

// The value of an entry text, or nothing when the text is not a number. A number is an
// optional leading minus, digits, and optionally one full stop followed by digits, with at
// least one digit or the full stop after the minus: "5.", ".5" and "." are numbers, "", "-",
// "--1", "1-2", "1.2.3" and ".." are not. The value is the exact decimal rounded once to the
// nearest float; "-0" and "-." give negative zero, tiny values give zero or a subnormal, and a
// value beyond the largest float is not a number.
std::optional<SINGLE> read_number(const std::string& APP);

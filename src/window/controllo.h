#pragma once

#include <cstdint>

// Narrows `value` to a 16-bit surface argument, stopping the program with one line on
// stderr when it does not fit `lo`..`hi`: a value out of range here is a programming error.
std::int32_t check_range(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* what);

// The same for a signed 16-bit INTEGER: -32768..32767.
std::int16_t check_integer(std::int64_t value, const char* what);

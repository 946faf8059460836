#pragma once

#include <cstdint>

// The exit status of a failed range check (EX_SOFTWARE of sysexits.h): a fault of the program,
// not of its use, since no input reaches these values; the program's own windows always pass.
constexpr int kRangeCheckExitCode = 70;

// Narrows `value` to a 16-bit surface argument. One that does not fit `lo`..`hi` is said in one
// line on stderr and stops the program with gfx::Stop{kRangeCheckExitCode}, which ends it as
// any other stop does: nothing more is drawn, and the recording is finished.
std::int32_t check_range(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* what);

// The same for a signed 16-bit INTEGER: -32768..32767.
std::int16_t check_integer(std::int64_t value, const char* what);

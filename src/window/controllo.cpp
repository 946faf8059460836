#include "window/controllo.h"

#include <iostream>

#include "platform/device.h"

std::int32_t check_range(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* what) {
    if (value < lo || value > hi) {
        std::cerr << "curvisca: range check failed: " << what << " = " << value << " is outside " << lo << ".." << hi
                  << '\n';
        throw gfx::Stop{kRangeCheckExitCode};
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t check_integer(std::int64_t value, const char* what) {
    return static_cast<std::int16_t>(check_range(value, -32768, 32767, what));
}

#include "window/controllo.h"

#include <cstdio>

#include "platform/device.h"

std::int32_t check_range(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* what) {
    if (value < lo || value > hi) {
        // stdio rather than a stream: the browser's page is a third smaller without the streams.
        std::fprintf(stderr, "curvisca: range check failed: %s = %lld is outside %lld..%lld\n", what,
                     static_cast<long long>(value), static_cast<long long>(lo), static_cast<long long>(hi));
        throw gfx::Stop{kRangeCheckExitCode};
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t check_integer(std::int64_t value, const char* what) {
    return static_cast<std::int16_t>(check_range(value, -32768, 32767, what));
}

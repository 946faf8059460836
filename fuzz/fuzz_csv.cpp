// read_csv on any bytes: it never crashes, and what it gives holds together. A recording has
// two channels of one length, two frames at least, finite samples and a finite rate above 0; a
// text without one has at most one line of error, and with one, none.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "media/csv_reader.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "oracle: read_csv: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gfx::CsvReading read = gfx::read_csv(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.error.find('\n') != std::string::npos) fault("an error of more than one line");
    if (!read.recording) return 0;
    const gfx::Recording& r = *read.recording;
    if (!read.error.empty()) fault("a recording with an error");
    if (r.x.size() != r.y.size()) fault("channels of two lengths");
    if (r.x.size() < 2) fault("a recording of fewer than two frames");
    if (!std::isfinite(r.rate_hz) || !(r.rate_hz > 0)) fault("a rate that is not a finite number above 0");
    for (std::size_t n = 0; n < r.x.size(); ++n) {
        if (!std::isfinite(r.x[n]) || !std::isfinite(r.y[n])) fault("a sample that is not finite");
    }
    return 0;
}

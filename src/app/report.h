#pragma once

#include <optional>
#include <string>

#include "analysis/reading.h"

namespace gfx {

// The reading of a recording as --report prints it: one JSON object on one line, its fields in
// this order, every number in C's notation whatever the locale, null where there is none:
// {"input": path, "seconds", "rate_hz", "x": {"frequency_hz", "level_dbfs", "peak"}, "y": {...},
// "ratio": "p:q", "drift_hz", "phase_deg", "leads": "x" or "y", "y0_over_ymax",
// "warnings": ["mono", "no_signal", "clipping"]}.
std::string report_json(const std::string& path, const analysis::Reading& reading);

// The report of the recording at `path`, read whole as one stretch; none, with `error` one line,
// when the file cannot be read.
std::optional<std::string> report_of(const std::string& path, std::string& error);

}  // namespace gfx

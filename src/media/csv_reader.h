#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "media/recording.h"

namespace gfx {

// The outcome of reading a text as an oscilloscope's CSV export.
struct CsvReading {
    std::optional<Recording> recording;
    // Where there is none: what is wrong, one phrase ("line 7: 'x' is not a number"), or empty
    // where the text holds no row of numbers at all, so that it is no CSV of ours.
    std::string error;
};

// Reads a time column and two channel columns, x the first and y the second; columns after
// those are left alone. Fields are parted by semicolons, tabs or commas (the first of them found
// in the first line); after a semicolon or a tab a number may write its decimals after a comma,
// as Italian exports do. Lines before the first one that starts with a number are a header,
// where the time column's unit may be named ("Time (ms)", "[us]", "s"); seconds otherwise.
// Every later line that is not blank is a row of three numbers at least, its time after the
// last one's, evenly spaced: the rate is the reciprocal of the mean step. Values are in the
// source's own unit (volts, as a rule).
CsvReading read_csv(std::string_view text);

}  // namespace gfx

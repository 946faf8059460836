/*
 * Turns CSV text into a two-channel recording with a sample rate, or into a one-phrase error, or
 * into neither when no row of numbers turns up. read_csv cuts the text into lines, picks the
 * separator from the first line that is not blank, then sends each line through fields_of and
 * number_in. Until a row has been read, a line whose first field is no number is header, and
 * time_unit_in looks there for the unit. Once all rows are in, their times are checked for even
 * spacing and fitted to give the rate. Lines and fields are views into the caller's text, so
 * nothing here may keep them after the call.
 */
#include "media/csv_reader.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace gfx {

namespace {

// Trimming does not remove these bytes: left in front of a first row of numbers, they would make
// it pass for a header and drop it.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
// The time column's units, as headers name them.
constexpr std::array<std::pair<std::string_view, double>, 12> kTimeUnits{{
    {"s", 1},
    {"sec", 1},
    {"secs", 1},
    {"second", 1},
    {"seconds", 1},
    {"ms", 1e-3},
    {"msec", 1e-3},
    {"us", 1e-6},
    {"usec", 1e-6},
    {"\xc2\xb5s", 1e-6},  // micro sign
    {"\xce\xbcs", 1e-6},  // Greek mu
    {"ns", 1e-9},
}};

// Blanks outside the quotes go first, then one pair of quotes; blanks inside stay, so number_in
// refuses a quoted " 5". The '\r' is what a CRLF line end leaves.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// The fields of a line, trimmed and unquoted.
std::vector<std::string_view> fields_of(std::string_view line, char separator) {
    // There is at least one field, even for an empty line, so callers may read the first
    // unchecked. A separator at the end adds an empty field.
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t at = line.find(separator);
        fields.push_back(trimmed(line.substr(0, at)));
        if (at == std::string_view::npos) return fields;
        line.remove_prefix(at + 1);
    }
}

// A finite number written out whole: an optional sign, digits with a decimal point (or comma,
// where `decimal_comma`), an optional exponent.
std::optional<double> number_in(std::string_view field, bool decimal_comma) {
    // from_chars takes no leading plus.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    // The limit keeps the copy below within its buffer.
    if (field.empty() || field.size() > 64) return std::nullopt;
    std::array<char, 64> text{};
    std::copy(field.begin(), field.end(), text.begin());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A second sign, or "inf" and "nan", which from_chars would take.
        const char c = text[i];
        const bool sign_ok = (c != '-' && c != '+') || i == 0 || text[i - 1] == 'e' || text[i - 1] == 'E';
        if (!sign_ok ||
            (c != '.' && c != ',' && c != '-' && c != '+' && c != 'e' && c != 'E' && (c < '0' || c > '9'))) {
            return std::nullopt;
        }
        if (c == ',') {
            if (!decimal_comma) return std::nullopt;
            text[i] = '.';
        }
    }
    double value = 0;
    const char* end = text.data() + field.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number must use up the whole field: "1.234,5" becomes "1.234.5", where parsing stops at
    // the second point, so it is refused. Out of range values such as 1e999 fail here too.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The seconds of the time unit a header's first field names, if it names one: "Time (ms)",
// "Time[us]", "Time/s", "(ms)", "Second".
std::optional<double> time_unit_in(std::string_view field) {
    std::string text(field);
    // Only ASCII letters change, so the UTF-8 bytes of the micro sign and mu still match the
    // table.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::string_view unit = text;
    if (const std::size_t open = unit.find_first_of("(["); open != std::string_view::npos) {
        // For "time (ms)" the bracket is at 5 and its close at 8, which leaves the 2 characters
        // from 6. Without a closing bracket the rest of the field is taken.
        unit = unit.substr(open + 1, unit.find_first_of(")]", open) - open - 1);
    } else if (const std::size_t slash = unit.rfind('/'); slash != std::string_view::npos) {
        unit = unit.substr(slash + 1);
    }
    unit = trimmed(unit);
    for (const auto& [name, seconds] : kTimeUnits) {
        if (unit == name) return seconds;
    }
    return std::nullopt;
}

std::string at_line(std::size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

std::string quoted(std::string_view field) {
    constexpr std::size_t kLongest = 24;
    return "'" + std::string(field.substr(0, kLongest)) + (field.size() > kLongest ? "...'" : "'");
}

}  // namespace

CsvReading read_csv(std::string_view text) {
    CsvReading out;
    // A NUL byte means this is no text: recording and error both stay empty.
    if (text.find('\0') != std::string_view::npos) return out;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // With no newline left, the end is the text's size, and the next start lies past it, which
        // ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto first_line =
        std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !trimmed(l).empty(); });
    if (first_line == lines.end()) return out;
    // The semicolon is looked for before the comma because a line like "0,5;1,2" holds both.
    const char separator = first_line->find(';') != std::string_view::npos    ? ';'
                           : first_line->find('\t') != std::string_view::npos ? '\t'
                                                                              : ',';
    const bool decimal_comma = separator != ',';

    double unit_seconds = 1;
    std::vector<double> times;
    // The source line of each row, since headers and blank lines set row and line numbers apart.
    std::vector<std::size_t> row_lines;
    Recording recording;
    recording.scale = analysis::Scale::kOwnUnit;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t line = i + 1;
        if (trimmed(lines[i]).empty()) continue;
        const std::vector<std::string_view> fields = fields_of(lines[i], separator);
        const std::optional<double> time = number_in(fields[0], decimal_comma);
        // Each header line may name the unit, and the last one that does wins.
        if (!time && times.empty()) {
            if (const std::optional<double> unit = time_unit_in(fields[0])) unit_seconds = *unit;
            continue;
        }
        if (!time) {
            out.error = at_line(line, quoted(fields[0]) + " is not a number");
            return out;
        }
        if (fields.size() < 3) {
            out.error = at_line(line, "a time and " + std::string(fields.size() < 2 ? "no channel" : "one channel") +
                                          "; two channel columns are needed");
            return out;
        }
        std::array<float, 2> values{};
        for (std::size_t c = 0; c < 2; ++c) {
            const std::string_view field = fields[c + 1];
            const std::optional<double> value = number_in(field, decimal_comma);
            if (!value) {
                out.error = at_line(line, field.empty() ? "column " + std::to_string(c + 2) + " is empty"
                                                        : quoted(field) + " is not a number");
                return out;
            }
            // Checked before the cast, as converting a double beyond float's range is undefined.
            if (std::fabs(*value) > FLT_MAX) {
                out.error = at_line(line, quoted(field) + " is too large");
                return out;
            }
            values[c] = static_cast<float>(*value);
        }
        // Strictly increasing times keep every step, and so the median, above zero.
        if (!times.empty() && !(*time > times.back())) {
            out.error = at_line(line, "the time does not increase");
            return out;
        }
        times.push_back(*time);
        row_lines.push_back(line);
        recording.x.push_back(values[0]);
        recording.y.push_back(values[1]);
    }
    if (times.empty()) return out;
    if (times.size() < 2) {
        out.error = "one row of numbers only; the rate needs two";
        return out;
    }
    // Evenly spaced: every step within half the usual step (the median) of it, so that a
    // missing row shows.
    std::vector<double> steps(times.size() - 1);
    for (std::size_t row = 1; row < times.size(); ++row) steps[row - 1] = times[row] - times[row - 1];
    // nth_element reorders its input, while the check below needs the steps in row order.
    std::vector<double> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2),
                     sorted.end());
    const double usual_step = sorted[(sorted.size() - 1) / 2];
    for (std::size_t row = 1; row < times.size(); ++row) {
        // With a usual step of 1, a missing row makes a step of 2, which is off by 1 where 0.5 is
        // allowed.
        if (std::fabs(steps[row - 1] - usual_step) > usual_step / 2) {
            out.error = at_line(row_lines[row], "the time column is not evenly spaced");
            return out;
        }
    }
    // The step as the least-squares line through all the times gives it, rounding and all.
    const double n = static_cast<double>(times.size());
    const double mid = (n - 1) / 2;
    const double mean_time = std::accumulate(times.begin(), times.end(), 0.0) / n;
    double covariance = 0;
    double variance = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double d = static_cast<double>(i) - mid;
        covariance += d * (times[i] - mean_time);
        variance += d * d;
    }
    // The slope, covariance over variance, is the time per row, and the rate its reciprocal. Times
    // 0, 1, 2 in ms give 2 and 2, so 2 / (2 * 0.001) = 1000 Hz.
    const double rate_hz = variance / (covariance * unit_seconds);
    if (!std::isfinite(rate_hz) || !(rate_hz > 0)) {
        out.error = "the time column gives no rate";
        return out;
    }
    recording.rate_hz = rate_hz;
    out.recording = std::move(recording);
    return out;
}

}  // namespace gfx
